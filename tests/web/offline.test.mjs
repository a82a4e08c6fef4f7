// Offline: after one visit, the page reloaded with the network gone (the
// server shut down and the browser offline) starts and plays: its first
// frame shows, the loading card's more-games button answers a tap, and every
// request is answered from what the first visit kept.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startHarness } from './lib/harness.mjs';
import { openPlay, tapUntil, waitForBridge } from './lib/play.mjs';
import { Touchscreen } from './lib/touch.mjs';

let h;
before(async () => { h = await startHarness(); });
after(async () => { await h?.close(); });

test('a second visit plays with the network off', async (t) => {
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
    const { page, problems } = await openPlay(context, h.server.url);

    await t.test('the first visit keeps the page, the program and its pictures', async () => {
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
        const kept = () => page.evaluate(async () => {
            const listing = await (await fetch('assets.json')).json();
            const cache = await caches.open(listing.cache);
            const pack = listing.packs[window.mellowpaw.density === 2 ? '2x' : '1x'];
            const wanted = [...listing.core, listing.packs.common.file, pack.file];
            const missing = [];
            for (const file of wanted) if (!(await cache.match(file))) missing.push(file);
            return missing;
        });
        let missing = await kept();
        for (let i = 0; i < 50 && missing.length; ++i) {
            await page.waitForTimeout(200);
            missing = await kept();
        }
        assert.deepEqual(missing, []);
    });

    await t.test('the reload with the network gone shows the game and it answers', async () => {
        await h.server.close();
        await context.setOffline(true);
        const requests = [];
        page.on('requestfinished', (r) => requests.push(r));
        await page.reload();
        await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running', null,
                                   { timeout: 60000 });
        const startup = await page.evaluate(() => window.mellowpaw.bridge.map((c) => c.name));
        assert.deepEqual(startup.slice(0, 3), ['Hide_Box', 'Show_Cross_Full_AD', 'Show_Banner_Top']);
        const touch = await Touchscreen.on(page);
        const mark = await page.evaluate(() => window.mellowpaw.bridge.length);
        await tapUntil(page, touch, 915, 186, () => page.evaluate((m) => window.mellowpaw.bridge.slice(m)
            .some((c) => c.name === 'Show_More_Games'), mark), 30000);
        assert.ok(requests.length > 0);
    });

    await t.test('nothing failed', () => {
        assert.deepEqual(problems, []);
    });
    await context.close();
});
