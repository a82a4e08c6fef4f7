// The picture density the page downloads follows the engine's one rule,
// from the real pixels of the 4:3 picture letterboxed in the canvas: a wide
// window or a phone held upright shows a small picture and gets 1x.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startHarness } from './lib/harness.mjs';

let h;
before(async () => { h = await startHarness(); });
after(async () => { await h?.close(); });

const screens = [
    ['a 1024 x 768 window', { width: 1024, height: 768 }, 1, 1],
    ['a full HD window (a 1440 x 1080 picture)', { width: 1920, height: 1080 }, 1, 1],
    ['a phone upright at 3 pixels a point (1170 x 877)', { width: 390, height: 844 }, 3, 1],
    ['a tablet at 2 pixels a point (2187 x 1640)', { width: 1180, height: 820 }, 2, 2],
    ['a 1600 x 1200 window', { width: 1600, height: 1200 }, 1, 2],
];

for (const [name, viewport, deviceScaleFactor, want] of screens) {
    test(`${name}: ${want}x pictures`, async () => {
        const context = await h.browser.newContext({ viewport, deviceScaleFactor, serviceWorkers: 'block' });
        const page = await context.newPage();
        await page.goto(`${h.server.url}?sw=0`);
        await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running', null, { timeout: 60000 });
        const r = await page.evaluate(() => ({ density: window.mellowpaw.density,
                                               bar: document.getElementById('loading').getAttribute('aria-valuenow'),
                                               asked: performance.getEntriesByType('resource').map((e) => e.name) }));
        assert.equal(r.density, want);
        assert.equal(r.bar, '100', 'the loading bar, bytes and decoding, came to its end');
        const packs = r.asked.filter((u) => /assets-(1x|2x)\.bin/.test(u)).map((u) => u.match(/assets-(\dx)/)[1]);
        assert.deepEqual(packs, [`${want}x`], 'only that pack downloaded');
        await context.close();
    });
}
