// Offline: after one visit, the page reloaded with the network gone (the
// server shut down and the browser offline) starts and plays, at the size of
// the first visit and at a size that wants the other picture density: its
// first frame shows, the loading card's more-games button answers a tap,
// every picture is found (from whichever pack the first visit kept), and
// every request is answered from what the first visit kept.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startHarness } from './lib/harness.mjs';
import { openPlay, tapUntil } from './lib/play.mjs';
import { Touchscreen } from './lib/touch.mjs';

const small = { width: 1024, height: 768 };   // 1x pictures
const large = { width: 1600, height: 1200 };  // 2x pictures
const visits = [
    ['a first visit at 1x, then offline at 2x', small, large, 1],
    ['a first visit at 2x, then offline at 1x', large, small, 2],
];

// Waits until the page runs the game, or has said why it cannot.
async function running(page) {
    await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state !== 'loading', null, { timeout: 60000 });
    const { state, message } = await page.evaluate(() => ({
        state: window.mellowpaw.state, message: document.getElementById('message').textContent,
    }));
    assert.equal(state, 'running', message);
}

async function answersATap(page) {
    const startup = await page.evaluate(() => window.mellowpaw.bridge.map((c) => c.name));
    assert.deepEqual(startup.slice(0, 3), ['Hide_Box', 'Show_Cross_Full_AD', 'Show_Banner_Top']);
    const touch = await Touchscreen.on(page);
    const mark = await page.evaluate(() => window.mellowpaw.bridge.length);
    await tapUntil(page, touch, 915, 186, () => page.evaluate((m) => window.mellowpaw.bridge.slice(m)
        .some((c) => c.name === 'Show_More_Games'), mark), 30000);
}

for (const [name, first, then, density] of visits) {
    test(`${name}: the game plays with the network off`, async (t) => {
        const h = await startHarness();
        try {
            const context = await h.browser.newContext({ viewport: first, hasTouch: true });
            const { page, problems } = await openPlay(context, h.server.url);

            await t.test('the first visit keeps the page, the program and its pictures', async () => {
                assert.equal(await page.evaluate(() => window.mellowpaw.density), density);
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

            await h.server.close();
            await context.setOffline(true);
            const requests = [];
            page.on('requestfinished', (r) => requests.push(r));

            await t.test('the reload with the network gone shows the game and it answers', async () => {
                await page.reload();
                await running(page);
                await answersATap(page);
                assert.ok(requests.length > 0);
            });

            await t.test('at the other density too, from the pictures the first visit kept', async () => {
                await page.setViewportSize(then);
                await page.reload();
                await running(page);
                assert.equal(await page.evaluate(() => window.mellowpaw.density), density, 'the kept pack');
                await answersATap(page);
                const missing = await page.evaluate(() => window.mellowpaw.trace.filter((l) => l.startsWith('missing')));
                assert.deepEqual(missing, [], 'every picture found');
            });

            await t.test('nothing failed', () => {
                assert.deepEqual(problems, []);
            });
            await context.close();
        } finally {
            await h.close();
        }
    });
}
