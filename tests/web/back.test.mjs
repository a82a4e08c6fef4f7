// The back button: on an activity, the browser's back button opens the exit
// popup and the page stays where it is; after no, it opens the popup again,
// and a second back with no touch between keeps the page too. On the title,
// back ends the game as the app ends, and the page offers one big picture
// button that starts it again in place, touches and back working as before.
// A player reaches the activity with the mouse here.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startHarness } from './lib/harness.mjs';
import { openPlay, runningScene, tapUntil, waitForBridge } from './lib/play.mjs';
import { designToPage, frame } from './lib/touch.mjs';
import { outDir } from './lib/harness.mjs';
import path from 'node:path';

let h, page, problems, mouse;
before(async () => {
    h = await startHarness();
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
    ({ page, problems } = await openPlay(context, h.server.url));
    const toPage = await designToPage(page);
    mouse = {
        async tap(x, y) {
            const p = toPage(x, y);
            await page.mouse.move(p.x, p.y);
            await page.mouse.down();
            await frame();
            await page.mouse.up();
        },
        async tapPage(x, y) {
            await page.mouse.move(x, y);
            await page.mouse.down();
            await frame();
            await page.mouse.up();
        },
    };
});
after(async () => { await h?.close(); });

const bridgeCount = () => page.evaluate(() => window.mellowpaw.bridge.length);
const sceneIs = (name) => () => runningScene(page).then((s) => s === name);
// The last frame drawn was one of this screen's. Until then a back press
// may reach the screen before it (its pictures may still be decoding), which
// keeps the page's history entry for the next one.
const sceneDrawn = (name) => page.waitForFunction((n) => {
    const p = window.mellowpaw.perf;
    return p.count > 0 && p.scenes[p.scene[(p.count - 1) % p.size]] === n;
}, name, { timeout: 10000 });

test('the back button opens the exit popup on an activity', async (t) => {
    await t.test('the mouse reaches the dress-up', async () => {
        await tapUntil(page, mouse, 513, 74, sceneIs('MainScreen'), 60000);
        await tapUntil(page, mouse, 522, 125, sceneIs('LevelScreen'), 30000);
        await page.waitForTimeout(1500);   // the clock-wipe; input is off meanwhile
        await mouse.tap(932, 57);          // page 2
        await page.waitForTimeout(1500);
        await tapUntil(page, mouse, 583, 449, sceneIs('Dressup'), 30000);
        await page.waitForTimeout(2500);
    });

    await page.evaluate(() => { window.sameDocument = true; });
    const before = page.url();

    await t.test('back opens the popup and the page stays', async () => {
        const mark = await bridgeCount();
        await page.goBack({ waitUntil: 'commit' });
        assert.equal(page.url(), before, 'the page stays');
        assert.equal(await page.evaluate(() => window.sameDocument), true, 'the same document');
        await waitForBridge(page, mark, ['hide_Banner', 'Show_Box_Landscape_Right']);
        assert.equal(await runningScene(page), 'Dressup');
    });

    await t.test('after no, back opens it again', async () => {
        let mark = await bridgeCount();
        await mouse.tap(800, 450);   // no
        await waitForBridge(page, mark, ['Show_Banner_Top', 'Hide_Box']);
        mark = await bridgeCount();
        await page.goBack({ waitUntil: 'commit' });
        assert.equal(page.url(), before, 'the page stays');
        await waitForBridge(page, mark, ['hide_Banner', 'Show_Box_Landscape_Right']);
        assert.equal(await page.evaluate(() => window.sameDocument), true);
    });

    await t.test('a second back with no touch between keeps the page', async () => {
        await page.goBack({ waitUntil: 'commit' });
        assert.equal(page.url(), before, 'the page stays');
        assert.equal(await page.evaluate(() => window.sameDocument), true, 'the same document');
        assert.equal(await runningScene(page), 'Dressup');
    });

    await t.test('back on the title ends the game and a picture button starts it again', async () => {
        await tapUntil(page, mouse, 800, 600, sceneIs('LevelScreen'), 15000);   // yes
        await page.goBack({ waitUntil: 'commit' });
        await sceneDrawn('MainScreen');
        await page.goBack({ waitUntil: 'commit' });
        assert.equal(page.url(), before, 'the page stays');
        await page.waitForFunction(() => window.mellowpaw.state === 'ended', null, { timeout: 10000 });
        const button = page.locator('#again button');
        await button.waitFor({ state: 'visible', timeout: 5000 });
        const box = await button.boundingBox();
        assert.ok(box.width >= 200 && box.height >= 200, `a big button: ${box.width} x ${box.height}`);
        assert.equal((await page.locator('#again').innerText()).trim(), '', 'a picture, no words');
        await page.waitForTimeout(1700);   // the button breathes: shown at rest
        await page.screenshot({ path: path.join(outDir, 'back-play-again.png') });
        await mouse.tapPage(box.x + box.width / 2, box.y + box.height / 2);
        await page.waitForFunction(() => window.mellowpaw.state === 'running', null, { timeout: 10000 });
        assert.equal(await page.locator('#again').isVisible(), false);
        // The frames counted before the restart still name the title: wait
        // for the new game's loading card, or the taps below may not happen.
        await sceneDrawn('Loading_Screen');
        await tapUntil(page, mouse, 513, 74, sceneIs('MainScreen'), 30000);   // the loading card's Play
        await sceneDrawn('MainScreen');
        await page.goBack({ waitUntil: 'commit' });   // the history entry is back: the title's back ends it again
        assert.equal(page.url(), before, 'the page stays');
        await page.waitForFunction(() => window.mellowpaw.state === 'ended', null, { timeout: 10000 });
    });

    await t.test('nothing went to the console as an error', () => {
        assert.deepEqual(problems, []);
    });
});
