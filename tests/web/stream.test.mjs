// Progressive loading: the game starts on the first part of its picture
// pack (the loading card's and the title's pictures) while the rest is still
// on its way. Served by a server that holds back everything after that part,
// the shell script draws the loading card and the title as the native game
// does, then, where the chooser's pictures are not in, waits with its clock
// standing still; once they come it plays on, and its trace is byte for byte
// the native one. Played by hand with the sounds' pack held back as well,
// the game shows its loading card (its loading bar full by then) and its
// title on that first part alone, and the chooser waits for its pictures,
// the clock still.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { comparePictures } from './lib/compare.mjs';
import { outDir, startHarness, webDir } from './lib/harness.mjs';
import { watchedPage } from './lib/browser.mjs';
import { runningScene, tapUntil } from './lib/play.mjs';
import { decodePNG, encodePNG } from './lib/png.mjs';
import { loadScript, runNative } from './lib/scripts.mjs';
import { sleep, Touchscreen } from './lib/touch.mjs';

// The picture suite's limits (picture.test.mjs).
const MEAN_LIMIT = 0.25, BLOCK_LIMIT = 11;

const listing = JSON.parse(readFileSync(path.join(webDir, 'assets.json'), 'utf8'));
const pack = listing.packs['1x'];
const packPath = '/' + pack.file.replace(/\?.*$/, '');
const commonPath = '/' + listing.packs.common.file.replace(/\?.*$/, '');
// A gate the server holds its files behind until opened.
function gate() {
    let open = null;
    const opened = new Promise((resolve) => { open = resolve; });
    return { open, opened };
}
const scriptGate = gate(), playGate = gate();
let h, hp;
before(async () => {
    h = await startHarness({ hold: (p) => (p === packPath ? { after: pack.first, release: scriptGate.opened } : null) });
    // For the hand-played run the sounds' pack is held back whole.
    hp = await startHarness({
        hold: (p) => (p === packPath ? { after: pack.first, release: playGate.opened }
                      : p === commonPath ? { after: 0, release: playGate.opened } : null),
    });
});
after(async () => {
    scriptGate.open();
    playGate.open();
    await h?.close();
    await hp?.close();
});

// The game's clock once it has stood still for a while (it stops where a
// screen waits for pictures held back), within `within` ms.
async function stoppedClock(page, within) {
    const clock = () => page.evaluate(() => window.mellowpaw.gameTime);
    let stopped = await clock();
    for (const until = Date.now() + within; Date.now() < until;) {
        await sleep(1000);
        const now = await clock();
        if (now === stopped) break;
        stopped = now;
    }
    await sleep(1500);
    assert.equal(await clock(), stopped, 'the clock stands still while the pictures are held back');
    return stopped;
}
const canvasShot = async (page) => decodePNG(await page.locator('#canvas').screenshot());

test('a screen whose pictures are not in waits for them without its clock moving, and the frames and the trace stay the native ones', async () => {
    assert.ok(pack.first > 0 && pack.first < pack.size, 'the pack has a first part');
    // The shell, with a screenshot of the loading card and one of the title.
    const script = loadScript('tests/web/scripts/shell.txt')
        .replace(/^wait 6$/m, 'wait 6\nscreenshot 1-loading-card.png')
        .replace(/^(tap 513 74.*\nwait 2)$/m, '$1\nscreenshot 2-title.png');
    assert.equal(script.match(/^screenshot /gm)?.length, 2, 'both screenshots are in the script');
    const dir = mkdtempSync(path.join(os.tmpdir(), 'mellowpaw-stream-'));
    const native = runNative(script, [], dir);
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
    try {
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.goto(`${h.server.url}?sw=0&script=${encodeURIComponent(h.addScript('shell.txt', script))}`);
        // The game runs on the first part alone, up to the chooser, whose
        // pictures are held back: there its clock stops.
        await page.waitForFunction(() => window.mellowpaw.gameTime > 11, null, { timeout: 60000, polling: 100 });
        const still = await stoppedClock(page, 20000);
        assert.ok(still > 11 && still < 20, `it stopped where the chooser comes (at ${still} s of game time)`);
        const waiting = await page.evaluate(() => ({ done: document.documentElement.dataset.scriptDone,
                                                     pending: Module.mpPictures.pending,
                                                     shots: Object.keys(window.mellowpaw.screenshots).sort() }));
        assert.equal(waiting.done, undefined, 'the run has not ended');
        assert.ok(waiting.pending > 0, 'pictures are pending');
        assert.deepEqual(waiting.shots, ['1-loading-card.png', '2-title.png'], 'the loading card and the title were drawn');
        assert.equal(h.server.stats.byPath.get(packPath), pack.first, 'only the first part of the pack was sent');
        scriptGate.open();
        await page.waitForFunction(() => document.documentElement.dataset.scriptDone !== undefined, null,
                                   { timeout: 120000, polling: 100 });
        const { trace, shots } = await page.evaluate(() => ({ trace: document.getElementById('trace').textContent,
                                                               shots: { ...window.mellowpaw.screenshots } }));
        const n = await native;
        assert.equal(n.status, 0, n.err);
        assert.ok(trace === n.out, 'the trace is the native one byte for byte');
        for (const name of ['1-loading-card', '2-title']) {
            const url = shots[`${name}.png`];
            const inPage = decodePNG(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
            writeFileSync(path.join(outDir, `stream-${name}.png`), encodePNG(inPage));
            const r = comparePictures(inPage, decodePNG(readFileSync(path.join(dir, `${name}.png`))));
            assert.ok(r.mean <= MEAN_LIMIT && r.worstBlock <= BLOCK_LIMIT,
                      `${name}, drawn on the first part alone, is the native frame: mean ${r.mean.toFixed(3)}, worst block ${r.worstBlock.toFixed(2)}`);
        }
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
        rmSync(dir, { recursive: true, force: true });
    }
});

test('played by hand, the game shows its loading card and its title on the first part alone, the sounds\' pack held back too', async () => {
    const context = await hp.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
    try {
        // On a slow link, so the first frame comes before the whole first
        // part is in (it needs only the loading card's pictures).
        const { page, problems } = await watchedPage(context);
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        const link = (bytesPerSecond) => cdp.send('Network.emulateNetworkConditions', {
            offline: false, latency: bytesPerSecond > 0 ? 40 : 0, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond });
        await link(2e6 / 8);
        await page.goto(`${hp.server.url}?sw=0`);
        await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running', null, { timeout: 60000 });
        const sent = () => [hp.server.stats.byPath.get(packPath), hp.server.stats.byPath.get(commonPath) ?? 0];
        assert.deepEqual(sent(), [pack.first, 0], 'the first frame came on the first part of the pack alone');
        assert.equal(await runningScene(page), 'Loading_Screen');
        assert.equal(await page.evaluate(() => document.getElementById('loading').getAttribute('aria-valuenow')), '100',
                     'the loading bar was full when the first frame came');
        writeFileSync(path.join(outDir, 'stream-play-loading-card.png'), encodePNG(await canvasShot(page)));
        const touch = await Touchscreen.on(page);
        await tapUntil(page, touch, 513, 74, async () => (await runningScene(page)) === 'MainScreen', 60000);
        await sleep(2500);   // the title comes in
        writeFileSync(path.join(outDir, 'stream-play-title.png'), encodePNG(await canvasShot(page)));
        // Play: the chooser's pictures are held back, so it waits, its clock still.
        await touch.tap(522, 125);
        const still = await stoppedClock(page, 20000);
        const waiting = await page.evaluate(() => ({ pending: Module.mpPictures.pending, waits: window.mellowpaw.waits.length }));
        assert.ok(waiting.pending > 0, 'pictures are pending');
        assert.equal(await runningScene(page), 'MainScreen', 'the chooser has not shown');
        assert.deepEqual(sent(), [pack.first, 0], 'nothing more was sent');
        await link(-1);
        playGate.open();
        await page.waitForFunction((t) => window.mellowpaw.gameTime > t + 1, still, { timeout: 60000 });
        for (const until = Date.now() + 15000; (await runningScene(page)) !== 'LevelScreen';) {
            assert.ok(Date.now() < until, 'the chooser shows once its pictures are in');
            await sleep(100);
        }
        assert.ok(await page.evaluate((w) => window.mellowpaw.waits.length > w, waiting.waits), 'the wait was counted');
        writeFileSync(path.join(outDir, 'stream-play-chooser.png'), encodePNG(await canvasShot(page)));
        assert.deepEqual(problems, []);
    } finally {
        await context.close();
    }
});
