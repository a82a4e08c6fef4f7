// Real input: touches as a touchscreen sends them carry a player from the
// loading card through the title and the chooser into the facial spa and
// through its first tool step (the soap's foam); a second finger taps the
// level button while the first holds a tool, and a two-finger pinch neither
// zooms nor scrolls the page. Nothing is written to the console as an error.
//
// The page plays in real time here, so each step waits for what the game
// says it did (the screen it runs, its Java calls, its trace) rather than for
// a fixed time, and taps a button again while it is not there yet.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startHarness } from './lib/harness.mjs';
import { openPlay, runningScene, tapUntil, waitForBridge } from './lib/play.mjs';
import { frame, sleep, Touchscreen } from './lib/touch.mjs';

let h, context, page, problems, touch;
before(async () => {
    h = await startHarness();
    // A 16:10 tablet at twice the pixels: the 4:3 picture sits between bars
    // at the sides, and the page draws 2x pictures.
    context = await h.browser.newContext({
        viewport: { width: 1024, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
    });
    ({ page, problems } = await openPlay(context, h.server.url));
    touch = await Touchscreen.on(page);
});
after(async () => { await h?.close(); });

test('a touchscreen carries a player into the facial spa and through its first step', async (t) => {
    await t.test('the loading card\'s Play opens the title screen', async () => {
        assert.equal(await runningScene(page), 'Loading_Screen');
        assert.equal((await page.evaluate(() => window.mellowpaw.audio)).music, null, 'no music before a touch');
        await tapUntil(page, touch, 513, 74, () => runningScene(page).then((s) => s === 'MainScreen'), 60000);
    });

    await t.test('the first touch let the sound out: the music plays', async () => {
        const audio = await page.evaluate(() => window.mellowpaw.audio);
        assert.equal(audio.unlocked, true);
        assert.match(audio.music ?? '', /background5\.mp3$/);
    });

    await t.test('the title\'s Play opens the chooser', async () => {
        await tapUntil(page, touch, 522, 125, () => runningScene(page).then((s) => s === 'LevelScreen'), 30000);
    });

    await t.test('the facial spa picture opens the spa after an interstitial', async () => {
        const mark = await page.evaluate(() => window.mellowpaw.bridge.length);
        await tapUntil(page, touch, 583, 449, () => runningScene(page).then((s) => s === 'Spa_View'), 30000);
        const calls = await page.evaluate((m) => window.mellowpaw.bridge.slice(m).map((c) => c.name), mark);
        assert.ok(calls.includes('Show_Interstitial_AD'), `calls: ${calls}`);
    });

    await t.test('the soap rubbed on the face finishes its step', async () => {
        await sleep(1500);   // the tray slides in
        const finished = () => page.evaluate(() => window.mellowpaw.trace
            .some((l) => l.endsWith('particles flower_right.plist 469 444')));   // the foam's burst
        // A slow machine may bring the tray in late: the player tries again.
        for (let attempt = 0; attempt < 3 && !(await finished()); ++attempt) {
            await touch.start(1, 189, 212);
            // Each move is handled before the next goes (the protocol waits
            // for the page), one a frame at most, as a touchscreen delivers them.
            for (let i = 0; i < 140; ++i) await touch.move(1, i % 2 ? 476 : 470, i % 2 ? 386 : 380);
            await touch.end(1);
            for (let i = 0; i < 50 && !(await finished()); ++i) await sleep(100);
        }
        assert.ok(await finished(), 'the foam finished');
    });

    await t.test('a second finger taps the level button while the first holds the shower', async () => {
        await sleep(3500);   // the shower comes onto the tray
        const mark = await page.evaluate(() => window.mellowpaw.bridge.length);
        await touch.start(3, 189, 212);
        await frame();
        await touch.move(3, 300, 400);
        await frame();
        await touch.start(4, 955, 530);
        await frame();
        await touch.end(4);
        await waitForBridge(page, mark, ['hide_Banner', 'Show_Box_Landscape_Right']);
        await touch.move(3, 320, 400);
        await frame();
        await touch.end(3);
        const after = await page.evaluate(() => window.mellowpaw.bridge.length);
        await tapUntil(page, touch, 800, 450, () => page.evaluate((m) => window.mellowpaw.bridge.slice(m)
            .some((c) => c.name === 'Show_Banner_Top'), after), 15000);   // no: the popup goes
    });

    await t.test('a two-finger pinch on the picture neither zooms nor scrolls the page', async () => {
        await touch.start(5, 600, 600);
        await touch.start(6, 700, 600);
        for (let i = 1; i <= 20; ++i) {
            await touch.move(5, 600 - 8 * i, 600 - 4 * i);
            await touch.move(6, 700 + 8 * i, 600 + 4 * i);
            await frame();
        }
        await touch.end(5);
        await touch.end(6);
        await sleep(300);
        const view = await page.evaluate(() => ({
            scale: window.visualViewport.scale, x: window.scrollX, y: window.scrollY,
            offsetLeft: window.visualViewport.offsetLeft, offsetTop: window.visualViewport.offsetTop,
        }));
        assert.deepEqual(view, { scale: 1, x: 0, y: 0, offsetLeft: 0, offsetTop: 0 });
        assert.equal(await runningScene(page), 'Spa_View');
    });

    await t.test('nothing went to the console as an error', () => {
        assert.deepEqual(problems, []);
    });
});
