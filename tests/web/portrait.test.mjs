// A touch screen held upright: a picture of a tablet turning (no words)
// covers the page and the game waits; turned on its side, the game shows
// and plays on, and its first touch asks for the whole screen.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { outDir, startHarness } from './lib/harness.mjs';
import { openPlay, runningScene, tapUntil } from './lib/play.mjs';
import { Touchscreen } from './lib/touch.mjs';

let h;
before(async () => { h = await startHarness(); });
after(async () => { await h?.close(); });

const framesIn = async (page, ms) => {
    const from = await page.evaluate(() => window.mellowpaw.perf.count);
    await page.waitForTimeout(ms);
    return (await page.evaluate(() => window.mellowpaw.perf.count)) - from;
};

test('a tablet held upright shows the turning picture, then plays when turned', async (t) => {
    const context = await h.browser.newContext({
        viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
    });
    const { page, problems } = await openPlay(context, h.server.url);
    const hint = page.locator('#turn');

    await t.test('upright: the picture covers the page, with no words, and the game waits', async () => {
        await hint.waitFor({ state: 'visible', timeout: 5000 });
        const box = await hint.boundingBox();
        assert.deepEqual([box.width, box.height], [820, 1180], 'it covers the page');
        assert.equal((await hint.innerText()).trim(), '', 'a picture, no words');
        assert.ok(await framesIn(page, 1000) <= 1, 'no frames while it shows');
        await page.waitForTimeout(400);   // the tablet upright in its turn
        await page.screenshot({ path: path.join(outDir, 'portrait-hint.png') });
    });

    await t.test('turned: the picture goes and the game plays on', async () => {
        await page.setViewportSize({ width: 1180, height: 820 });
        await hint.waitFor({ state: 'hidden', timeout: 5000 });
        assert.ok(await framesIn(page, 1500) >= 3, 'frames again');
    });

    await t.test('the first touch asks for the whole screen and reaches the game', async () => {
        const touch = await Touchscreen.on(page);
        await tapUntil(page, touch, 513, 74, () => runningScene(page).then((s) => s === 'MainScreen'), 60000);
        await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 5000 });
    });

    await t.test('nothing went to the console as an error', () => {
        assert.deepEqual(problems, []);
    });
    await context.close();
});
