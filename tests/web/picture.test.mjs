// Same picture: at six moments (the loading card, the title, the chooser,
// the bath's waving water, the spa's foam, and the nail art's sparkle, the
// one picture drawn with additive blending) the canvas's picture in the page
// matches the native script host's screenshot of the same frame, and the
// same comparison refuses each fault of a table of real faults.
//
// How the pictures are compared is in lib/compare.mjs: both are softened a
// little, then each pixel counts only by how far it lies outside the range
// its 3 x 3 neighbourhood spans in the other picture; the figures are the
// mean of that over the picture and the worst 8 x 8 block, on colour
// channels 0..255. A correct browser frame and a correct native frame
// differ only where WebGL (SwiftShader here, other GPUs elsewhere) and the
// software renderer filter a turned or scaled edge, a thin stroke or an
// additive sparkle a little differently; that is absorbed by the ranges,
// and what is left over sits far under the limits. Measured on correct
// frames on two machines (one of which refused the same frames under the
// comparison this replaced, which matched each pixel to its nearest
// neighbour instead): worst blocks 0.2 to 5.6 (the bath's waving water,
// where the page's grid leaves a faint seam), means under 0.03.
//
// The limits sit a factor of two above that, and as far below the faults:
// each fault in lib/faults.mjs (a sprite missing, a sprite moved by two
// design units, a tint 10 % off, additive blending drawn as normal,
// particles from another seed) is drawn by the native game for real and
// compared with the page's correct frame, and each must exceed a limit;
// the mildest, the sparkle blended normally, gives a worst block of 22.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { comparePictures } from './lib/compare.mjs';
import { faults, prepareFault } from './lib/faults.mjs';
import { outDir, startHarness } from './lib/harness.mjs';
import { runScriptInPage } from './lib/page.mjs';
import { decodePNG, encodePNG } from './lib/png.mjs';
import { loadScript, runNative } from './lib/scripts.mjs';

export const MEAN_LIMIT = 0.25;
export const BLOCK_LIMIT = 11;

// The scripts and the screenshots each takes.
const runs = [
    ['tests/web/scripts/pictures.txt', ['1-loading-card', '2-title', '3-chooser', '4-bath', '5-spa']],
    ['tests/web/scripts/nail_sparkle.txt', ['6-nail-art']],
];
const scriptOf = (moment) => runs.find(([, names]) => names.includes(moment))[0];

let h, workDir;
const browserShots = {}, ended = []; // every run, native and in the page: { status, err }
const shotsOut = path.join(outDir, 'pictures');
before(async () => {
    h = await startHarness();
    workDir = mkdtempSync(path.join(os.tmpdir(), 'mellowpaw-native-'));
    mkdirSync(path.join(workDir, 'correct'));
    mkdirSync(shotsOut, { recursive: true });
    for (const [file] of runs) {
        const script = loadScript(file);
        const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
        const page = await context.newPage();
        const [native, inPage] = await Promise.all([
            runNative(script, [], path.join(workDir, 'correct')),
            runScriptInPage(page, h.server.url, h.addScript(path.basename(file), script)),
        ]);
        ended.push(native, { status: inPage.status, err: `the page's run of ${file} ended with ${inPage.status}` });
        Object.assign(browserShots, await page.evaluate(() => ({ ...window.mellowpaw.screenshots })));
        await context.close();
    }
});
after(async () => {
    await h?.close();
    if (workDir) rmSync(workDir, { recursive: true, force: true });
});

const fromDataUrl = (url) => decodePNG(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));

function browserFrame(name) {
    for (const run of ended) assert.equal(run.status, 0, run.err);
    const url = browserShots[`${name}.png`];
    assert.ok(url && url.startsWith('data:image/png'), `the page took no screenshot ${name}.png`);
    return fromDataUrl(url);
}

const figuresOf = ({ mean, worstBlock, worstAt }) =>
    `mean ${mean.toFixed(3)}, worst 8x8 block ${worstBlock.toFixed(2)} at (${worstAt[0]}, ${worstAt[1]}) from the top left`;
const passes = ({ mean, worstBlock }) => mean <= MEAN_LIMIT && worstBlock <= BLOCK_LIMIT;

for (const name of runs.flatMap(([, names]) => names)) {
    test(`${name}: the page's canvas matches the native picture`, () => {
        const browser = browserFrame(name);
        const native = decodePNG(readFileSync(path.join(workDir, 'correct', `${name}.png`)));
        const result = comparePictures(browser, native);
        writeFileSync(path.join(shotsOut, `${name}.browser.png`), encodePNG(browser));
        writeFileSync(path.join(shotsOut, `${name}.native.png`), encodePNG(native));
        writeFileSync(path.join(shotsOut, `${name}.diff.png`), encodePNG(result.diff));
        const figures = `${figuresOf(result)}; pictures in ${shotsOut}`;
        console.log(`${name}: ${figures}`);
        assert.ok(result.mean <= MEAN_LIMIT, `mean difference over ${MEAN_LIMIT}: ${figures}`);
        assert.ok(result.worstBlock <= BLOCK_LIMIT, `a block differs over ${BLOCK_LIMIT}: ${figures}`);
    });
}

test('every fault of the table is refused', async () => {
    const results = await Promise.all(faults.map(async (fault, k) => {
        const dir = path.join(workDir, `fault-${k}`);
        const args = prepareFault(fault, path.join(dir, 'assets'));
        const correct = loadScript(scriptOf(fault.moment));
        const script = fault.script ? fault.script(correct) : correct;
        assert.ok(args.length || script !== correct, `the fault "${fault.name}" changes nothing`);
        const run = await runNative(script, args, dir);
        assert.equal(run.status, 0, `${fault.name}: the native run failed: ${run.err}`);
        const faulty = decodePNG(readFileSync(path.join(dir, `${fault.moment}.png`)));
        const result = comparePictures(browserFrame(fault.moment), faulty);
        const stem = `${fault.moment}.fault-${k}`;
        writeFileSync(path.join(shotsOut, `${stem}.native.png`), encodePNG(faulty));
        writeFileSync(path.join(shotsOut, `${stem}.diff.png`), encodePNG(result.diff));
        console.log(`fault "${fault.name}" at ${fault.moment}: ${figuresOf(result)}`);
        return { fault, result };
    }));
    for (const { fault, result } of results) {
        assert.ok(!passes(result), `the fault "${fault.name}" passed the comparison: ${figuresOf(result)}`);
    }
});
