// Pictures decoded when the game asks for them: a lost WebGL context brings
// them back in place (no reload, the game where it was), and a picture whose
// listing claims an absurd size, or whose file and listing disagree, is never
// decoded and is refused with a clear message, the game playing on without it.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';
import { comparePictures } from './lib/compare.mjs';
import { outDir, startHarness, webDir } from './lib/harness.mjs';
import { openPlay } from './lib/play.mjs';
import { decodePNG, encodePNG } from './lib/png.mjs';
import { loadScript, runNative } from './lib/scripts.mjs';
import { sleep } from './lib/touch.mjs';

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

test('lost and restored while the nail sparkles, the pictures come back, those inside particle files too: the frame and the trace are the native run\'s', async () => {
    // The nail art's script: its two particle files carry their pictures
    // inside them. The context is lost (and at once given back) when the
    // sparkle has just begun, 0.3 s of game time before the screenshot; the
    // run goes two frames an animation frame so that moment is not skipped.
    const script = loadScript('tests/web/scripts/nail_sparkle.txt');
    const dir = mkdtempSync(path.join(os.tmpdir(), 'mellowpaw-lost-'));
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
    try {
        const native = runNative(script, [], dir);
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.addInitScript(() => {
            const at = 9.3;   // the sparkle starts at 9.25 s, the screenshot is at 9.55 s
            window.lost = null;
            const look = () => {
                const m = window.mellowpaw;
                const t = m && m.gameTime;
                if (!(t >= at)) { requestAnimationFrame(look); return; }
                const canvas = document.getElementById('canvas');
                const lose = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
                window.lost = { at: t, decoded: Module.mpPictures.decoded, back: null };
                canvas.addEventListener('webglcontextlost', () => setTimeout(() => lose.restoreContext(), 0), { once: true });
                canvas.addEventListener('webglcontextrestored', () => { window.lost.back = window.mellowpaw.gameTime; }, { once: true });
                lose.loseContext();
            };
            requestAnimationFrame(look);
        });
        await page.goto(`${h.server.url}?sw=0&speed=2&script=${encodeURIComponent(h.addScript('nail_sparkle.txt', script))}`);
        await page.waitForFunction(() => document.documentElement.dataset.scriptDone !== undefined, null,
                                   { timeout: 120000, polling: 100 });
        const got = await page.evaluate(() => ({
            trace: document.getElementById('trace').textContent,
            status: Number(document.documentElement.dataset.scriptDone),
            lost: window.lost,
            decoded: Module.mpPictures.decoded,
            held: Module.mpPictures.heldBytes(),
            shot: window.mellowpaw.screenshots['6-nail-art.png'],
        }));
        const n = await native;
        assert.equal(n.status, 0, n.err);
        assert.equal(got.status, 0, 'the run ends well');
        assert.ok(got.lost && got.lost.back !== null, `the context was lost and came back (${JSON.stringify(got.lost)})`);
        assert.ok(got.lost.back < 9.55, `it came back before the screenshot (at ${got.lost.back} s)`);
        assert.ok(got.decoded > got.lost.decoded, `the pictures were decoded again (${got.lost.decoded} then ${got.decoded})`);
        assert.equal(got.held, 0, 'no decoded pixels are left in the page');
        assert.ok(got.trace === n.out, 'the trace is the native one byte for byte');
        const browser = decodePNG(Buffer.from(got.shot.slice(got.shot.indexOf(',') + 1), 'base64'));
        const correct = decodePNG(readFileSync(path.join(dir, '6-nail-art.png')));
        writeFileSync(path.join(outDir, 'context-sparkle.png'), encodePNG(browser));
        const r = comparePictures(browser, correct);
        assert.ok(r.mean <= MEAN_LIMIT && r.worstBlock <= BLOCK_LIMIT,
                  `the sparkling nail looks as the native one: mean ${r.mean.toFixed(3)}, worst block ${r.worstBlock.toFixed(2)}`);
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
        rmSync(dir, { recursive: true, force: true });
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

// Only a PNG's signature and header: what a file says of its size.
function pngHeader(w, h) {
    const ihdr = Buffer.alloc(13);
    ihdr.writeUInt32BE(w, 0);
    ihdr.writeUInt32BE(h, 4);
    ihdr.set([8, 6, 0, 0, 0], 8);
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
                          chunk('IEND', Buffer.alloc(0))]);
}

test('a picture beyond the limits, or whose file and listing disagree, is never decoded nor drawn, and the page says why', async () => {
    // A copy of the site with one title picture spoiled each way: its
    // listing or its bytes changed (the bytes always fit in their old place).
    // `page` is what the page says, `engine` what the engine says (when it
    // sees the fault itself).
    const cases = [
        { name: 'main_screen_play_button.png', what: 'the listing claims 40000 x 40000 pixels',
          listing: (e) => { e[3] = e[4] = 40000; },
          bytes: () => solidPNG(1, 1),   // never looked at: the listing's size is refused first
          page: () => /is not decoded: the listing says 40000 x 40000 pixels/,
          engine: /not used: 40000 x 40000 pixels, more than 16384 a side/ },
        { name: 'main_screen_play_tittle.png', what: 'the bytes claim 40000 x 40000, the listing its real size',
          bytes: () => pngHeader(40000, 40000),
          page: (e) => new RegExp(`is not used: its file says 40000 x 40000 pixels, not the ${e[3]} x ${e[4]} pixels the listing gives`) },
        { name: 'share_button.png', what: 'the bytes are of another picture, 3 x 2',
          bytes: () => solidPNG(3, 2),
          page: (e) => new RegExp(`is not used: its file says 3 x 2 pixels, not the ${e[3]} x ${e[4]} pixels the listing gives`) },
        { name: 'main_screen_bg_table.png', what: 'the listing gives one more column',
          listing: (e) => { e[3] += 1; },
          page: (e) => new RegExp(`is not used: its file says ${e[3] - 1} x ${e[4]} pixels, not the ${e[3]} x ${e[4]} pixels the listing gives`) },
        { name: 'main_screen_gray_kitty_1.png', what: 'the listing calls a see-through picture opaque',
          listing: (e) => { assert.equal(e[5], 0, 'the kitten is see-through'); e[5] = 1; },
          page: (e) => new RegExp(`is not used: its file says ${e[3]} x ${e[4]} pixels, see-through, not the ${e[3]} x ${e[4]} opaque pixels`) },
    ];
    const site = mkdtempSync(path.join(os.tmpdir(), 'mellowpaw-claim-'));
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
    const h2 = await startHarness({ site });
    try {
        cpSync(webDir, site, { recursive: true });
        const listingFile = path.join(site, 'assets.json');
        const listing = JSON.parse(readFileSync(listingFile, 'utf8'));
        for (const c of cases) {
            const pack = Object.values(listing.packs).find((p) => p !== listing.packs['2x'] && p.files.some((f) => f[0] === c.name));
            const entry = pack.files.find((f) => f[0] === c.name);
            assert.ok(entry.length >= 6, `the listing gives ${c.name}'s size`);
            if (c.bytes) {
                const file = path.join(site, pack.file.replace(/\?.*$/, ''));
                const bytes = readFileSync(file);
                const fresh = c.bytes();
                assert.ok(fresh.length <= entry[2], 'the new bytes fit in the old place');
                bytes.fill(0, entry[1], entry[1] + entry[2]);
                fresh.copy(bytes, entry[1]);
                writeFileSync(file, bytes);
            }
            if (c.listing) c.listing(entry);
            c.said = c.page(entry);
        }
        writeFileSync(listingFile, JSON.stringify(listing));

        const page = await context.newPage();
        const lines = [];
        page.on('console', (m) => lines.push(m.text()));
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.goto(`${h2.server.url}?start=MainScreen&sw=0`);
        await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running', null, { timeout: 60000 });
        // Nothing waits for the refused pictures: once the title has asked
        // for its pictures, its others come in (on a busy machine their
        // decoding can take more than 30 frames) and none is left pending.
        // The count is read only after the asking: before the title's first
        // frame it is 0 with nothing asked yet.
        await framesDrawn(page, 30);
        await page.waitForFunction(() => Module.mpPictures.asked > 0 && Module.mpPictures.pending === 0, null,
                                   { timeout: 30000 })
            .catch(() => {});   // said below, with the count
        await framesDrawn(page, 5);
        const shot = await canvasShot(page);
        writeFileSync(path.join(outDir, 'refused-pictures.png'), encodePNG(shot));
        // A refused picture is left out, not drawn as a box: the title has no
        // black of its own, so no 16 x 16 block of it may be black (the
        // kitten that the listing calls opaque was one, 240 x 310).
        const blackBlocks = [];
        for (let by = 0; by + 16 <= shot.height; by += 16)
            for (let bx = 0; bx + 16 <= shot.width; bx += 16) {
                let black = true;
                for (let y = by; y < by + 16 && black; ++y)
                    for (let x = bx; x < bx + 16 && black; ++x) {
                        const i = (y * shot.width + x) * 4;
                        black = shot.data[i] < 8 && shot.data[i + 1] < 8 && shot.data[i + 2] < 8;
                    }
                if (black) blackBlocks.push(`${bx},${by}`);
            }
        assert.deepEqual(blackBlocks.slice(0, 5), [], `no refused picture drawn as a black box (${blackBlocks.length} black blocks)`);
        for (const c of cases) {
            const said = lines.filter((l) => l.includes(c.name));
            assert.ok(said.some((l) => c.said.test(l)), `${c.what}: the page says why (${JSON.stringify(said)})`);
            if (c.engine) assert.ok(said.some((l) => c.engine.test(l)), `${c.what}: the engine says why (${JSON.stringify(said)})`);
            assert.ok(!said.some((l) => /cannot decode/.test(l)), `${c.what}: never decoded (${JSON.stringify(said)})`);
        }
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
