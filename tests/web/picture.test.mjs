// Same picture: at six moments (the loading card, the title, the chooser,
// the bath's waving water, the spa's foam, and the nail art's sparkle, the
// one picture drawn with additive blending) the canvas's picture in the page
// matches the native script host's screenshot of the same frame.
//
// Tolerance, on colour channels 0..255 (see lib/compare.mjs): the mean
// difference over the picture at most MEAN_LIMIT, and no 8 x 8 block whose
// pixels are on average further than BLOCK_LIMIT from their closest match
// within one pixel. WebGL on SwiftShader and the native renderer filter
// scaled and rotated pictures a little differently along edges (matching
// frames give means up to 0.6 and blocks up to 16); a missing, misplaced or
// discoloured sprite, particles that differ, or a wrong blend (the sparkle
// drawn without additive blending gives 23) go past that.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { comparePictures } from './lib/compare.mjs';
import { outDir, startHarness } from './lib/harness.mjs';
import { runScriptInPage } from './lib/page.mjs';
import { decodePNG, encodePNG } from './lib/png.mjs';
import { loadScript, runNative } from './lib/scripts.mjs';

export const MEAN_LIMIT = 1.0;
export const BLOCK_LIMIT = 20;

// The scripts and the screenshots each takes.
const runs = [
    ['tests/web/scripts/pictures.txt', ['1-loading-card', '2-title', '3-chooser', '4-bath', '5-spa']],
    ['tests/web/scripts/nail_sparkle.txt', ['6-nail-art']],
];

let h, nativeDir;
const browserShots = {}, ended = [];   // every run, native and in the page: { status, err }
const shotsOut = path.join(outDir, 'pictures');
before(async () => {
    h = await startHarness();
    nativeDir = mkdtempSync(path.join(os.tmpdir(), 'mellowpaw-native-'));
    mkdirSync(shotsOut, { recursive: true });
    for (const [file] of runs) {
        const script = loadScript(file);
        const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
        const page = await context.newPage();
        const [native, inPage] = await Promise.all([
            runNative(script, [], nativeDir),
            runScriptInPage(page, h.server.url, h.addScript(path.basename(file), script)),
        ]);
        ended.push(native, { status: inPage.status, err: `the page's run of ${file} ended with ${inPage.status}` });
        Object.assign(browserShots, await page.evaluate(() => ({ ...window.mellowpaw.screenshots })));
        await context.close();
    }
});
after(async () => {
    await h?.close();
    if (nativeDir) rmSync(nativeDir, { recursive: true, force: true });
});

const fromDataUrl = (url) => decodePNG(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));

for (const name of runs.flatMap(([, names]) => names)) {
    test(`${name}: the page's canvas matches the native picture`, () => {
        for (const run of ended) assert.equal(run.status, 0, run.err);
        const url = browserShots[`${name}.png`];
        assert.ok(url && url.startsWith('data:image/png'), `the page took no screenshot ${name}.png`);
        const browser = fromDataUrl(url);
        const native = decodePNG(readFileSync(path.join(nativeDir, `${name}.png`)));
        const { mean, worstBlock, worstAt, diff } = comparePictures(browser, native);
        writeFileSync(path.join(shotsOut, `${name}.browser.png`), encodePNG(browser));
        writeFileSync(path.join(shotsOut, `${name}.native.png`), encodePNG(native));
        writeFileSync(path.join(shotsOut, `${name}.diff.png`), encodePNG(diff));
        const figures = `mean ${mean.toFixed(3)}, worst 8x8 block ${worstBlock.toFixed(1)} at ` +
                        `(${worstAt[0]}, ${worstAt[1]}) from the top left; pictures in ${shotsOut}`;
        console.log(`${name}: ${figures}`);
        assert.ok(mean <= MEAN_LIMIT, `mean difference over ${MEAN_LIMIT}: ${figures}`);
        assert.ok(worstBlock <= BLOCK_LIMIT, `a block differs over ${BLOCK_LIMIT}: ${figures}`);
    });
}
