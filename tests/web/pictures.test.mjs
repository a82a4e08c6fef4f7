// Pictures decoded when the game asks for them: a lost WebGL context brings
// them back in place (no reload, the game where it was), and a picture whose
// file claims an absurd size is never decoded and is refused with a clear
// message, the game playing on without it.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';
import { comparePictures } from './lib/compare.mjs';
import { startHarness, webDir } from './lib/harness.mjs';
import { openPlay } from './lib/play.mjs';
import { decodePNG } from './lib/png.mjs';
import { sleep } from './lib/touch.mjs';
import { encodePNG } from './lib/png.mjs';
import { outDir } from './lib/harness.mjs';

// The picture suite's limits (picture.test.mjs).
const MEAN_LIMIT = 0.25, BLOCK_LIMIT = 11;

let h;
before(async () => { h = await startHarness(); });
after(async () => { await h?.close(); });

const canvasShot = async (page) => decodePNG(await page.locator('#canvas').screenshot());
// Until `n` more frames have been drawn.
const framesDrawn = (page, n) => page.evaluate((k) => new Promise((done) => {
    const from = window.mellowpaw.perf.count;
    const look = () => (window.mellowpaw.perf.count >= from + k ? done() : requestAnimationFrame(look));
    look();
}), n);

test('a lost WebGL context comes back with every picture, in place', async () => {
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
    try {
        const { page, problems } = await openPlay(context, `${h.server.url}?start=pipeFixing&sw=0`);
        await sleep(1500);   // the puzzle, which stands still until touched
        await page.evaluate(() => { window.sameVisit = true; });
        const before = await canvasShot(page);
        const drawnBefore = await page.evaluate(() => {
            window.lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
            window.lose.loseContext();
            return window.mellowpaw.perf.count;
        });
        await sleep(300);
        await page.evaluate(() => window.lose.restoreContext());
        await framesDrawn(page, 10);
        const state = await page.evaluate(() => ({ same: window.sameVisit === true, state: window.mellowpaw.state,
                                                   count: window.mellowpaw.perf.count }));
        assert.ok(state.same, 'the page was not loaded again');
        assert.equal(state.state, 'running');
        assert.ok(state.count > drawnBefore, 'frames are drawn again');
        const after = await canvasShot(page);
        writeFileSync(path.join(outDir, 'context-before.png'), encodePNG(before));
        writeFileSync(path.join(outDir, 'context-after.png'), encodePNG(after));
        const r = comparePictures(after, before);
        assert.ok(r.mean <= MEAN_LIMIT && r.worstBlock <= BLOCK_LIMIT,
                  `the puzzle looks as before: mean ${r.mean.toFixed(3)}, worst block ${r.worstBlock.toFixed(2)}`);
        assert.deepEqual(problems, [], 'no console errors');
    } finally {
        await context.close();
    }
});

// A PNG chunk, and a whole w x h PNG of one colour.
function chunk(type, data) {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    data.copy(out, 8);
    out.writeUInt32BE(zlib.crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
}
function solidPNG(w, h) {
    const ihdr = Buffer.alloc(13);
    ihdr.writeUInt32BE(w, 0);
    ihdr.writeUInt32BE(h, 4);
    ihdr.set([8, 6, 0, 0, 0], 8);
    const rows = Buffer.alloc(h * (1 + 4 * w), 0x7f);
    for (let y = 0; y < h; ++y) rows[y * (1 + 4 * w)] = 0;
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
                          chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

test('a picture beyond the limits is never decoded, one that decodes to another size is not used, and both say so', async () => {
    // A copy of the site whose title play button is said (by the listing) to
    // be 40000 x 40000 pixels, and whose share button
    // decodes to 3 x 2 pixels instead of the size the listing gives.
    const site = mkdtempSync(path.join(os.tmpdir(), 'mellowpaw-claim-'));
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
    const h2 = await startHarness({ site });
    try {
        cpSync(webDir, site, { recursive: true });
        const listingFile = path.join(site, 'assets.json');
        const listing = JSON.parse(readFileSync(listingFile, 'utf8'));
        const patch = (name, replace) => {
            const pack = Object.values(listing.packs).find((p) => p !== listing.packs['2x'] && p.files.some((f) => f[0] === name));
            const entry = pack.files.find((f) => f[0] === name);
            const file = path.join(site, pack.file.replace(/\?.*$/, ''));
            const bytes = readFileSync(file);
            const fresh = replace(entry);
            assert.ok(fresh.length <= entry[2], 'the new bytes fit in the old place');
            bytes.fill(0, entry[1], entry[1] + entry[2]);
            fresh.copy(bytes, entry[1]);
            writeFileSync(file, bytes);
        };
        const huge = 'main_screen_play_button.png', small = 'share_button.png';
        patch(huge, (entry) => {
            entry[3] = entry[4] = 40000;
            return solidPNG(1, 1);   // never looked at: the listing's size is refused first
        });
        patch(small, () => solidPNG(3, 2));
        writeFileSync(listingFile, JSON.stringify(listing));

        const page = await context.newPage();
        const lines = [];
        page.on('console', (m) => lines.push(m.text()));
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.goto(`${h2.server.url}?start=MainScreen&sw=0`);
        await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running', null, { timeout: 60000 });
        await framesDrawn(page, 30);
        const said = (name) => lines.filter((l) => l.includes(name));
        assert.ok(said(huge).some((l) => /not used: 40000 x 40000 pixels, more than 16384 a side/.test(l)),
                  `the engine says why the picture is not used: ${JSON.stringify(said(huge))}`);
        assert.ok(said(huge).some((l) => /is not decoded: its file says 40000 x 40000 pixels/.test(l)),
                  `the page says it did not decode it: ${JSON.stringify(said(huge))}`);
        assert.ok(said(small).some((l) => /is not used: it decoded to 3 x 2 pixels, not the \d+ x \d+ its file says/.test(l)),
                  `the page says the other decoded to another size: ${JSON.stringify(said(small))}`);
        const after = await page.evaluate(() => ({ pending: Module.mpPictures.pending, state: window.mellowpaw.state }));
        assert.equal(after.state, 'running', 'the game plays on');
        assert.equal(after.pending, 0, 'nothing waits for the refused pictures');
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
        await h2.close();
        rmSync(site, { recursive: true, force: true });
    }
});
