// Progressive loading: the game starts on the first part of its picture
// pack (the loading card's and the title's pictures) while the rest is still
// on its way. Served by a server that holds back everything after that part,
// the shell script plays the loading card and the title, then, where the
// chooser's pictures are not in, waits with its clock standing still; once
// they come it plays on, and its trace is byte for byte the native one.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { startHarness, webDir } from './lib/harness.mjs';
import { loadScript, runNative } from './lib/scripts.mjs';
import { sleep } from './lib/touch.mjs';

const listing = JSON.parse(readFileSync(path.join(webDir, 'assets.json'), 'utf8'));
const pack = listing.packs['1x'];
const packPath = '/' + pack.file.replace(/\?.*$/, '');
let release = null;
const released = new Promise((resolve) => { release = resolve; });
let h;
before(async () => {
    h = await startHarness({ hold: (p) => (p === packPath ? { after: pack.first, release: released } : null) });
});
after(async () => {
    release();
    await h?.close();
});

test('a screen whose pictures are not in waits for them without its clock moving, and the trace stays the native one', async () => {
    assert.ok(pack.first > 0 && pack.first < pack.size, 'the pack has a first part');
    const script = loadScript('tests/web/scripts/shell.txt');
    const native = runNative(script);
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
    try {
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.goto(`${h.server.url}?sw=0&script=${encodeURIComponent(h.addScript('shell.txt', script))}`);
        // The game runs on the first part alone, up to the chooser, whose
        // pictures are held back: there its clock stops.
        const clock = () => page.evaluate(() => window.mellowpaw.gameTime);
        await page.waitForFunction(() => window.mellowpaw.gameTime > 11, null, { timeout: 60000, polling: 100 });
        let stopped = await clock();
        for (const until = Date.now() + 20000; Date.now() < until;) {
            await sleep(1000);
            const now = await clock();
            if (now === stopped) break;
            stopped = now;
        }
        await sleep(1500);
        const still = await clock();
        assert.equal(still, stopped, 'the clock stands still while the pictures are held back');
        assert.ok(still > 11 && still < 20, `it stopped where the chooser comes (at ${still} s of game time)`);
        const waiting = await page.evaluate(() => ({ done: document.documentElement.dataset.scriptDone,
                                                     pending: Module.mpPictures.pending }));
        assert.equal(waiting.done, undefined, 'the run has not ended');
        assert.ok(waiting.pending > 0, 'pictures are pending');
        release();
        await page.waitForFunction(() => document.documentElement.dataset.scriptDone !== undefined, null,
                                   { timeout: 120000, polling: 100 });
        const trace = await page.evaluate(() => document.getElementById('trace').textContent);
        const n = await native;
        assert.equal(n.status, 0, n.err);
        assert.ok(trace === n.out, 'the trace is the native one byte for byte');
        assert.deepEqual(errors, []);
    } finally {
        await context.close();
    }
});
