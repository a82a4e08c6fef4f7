// A measurement, not a test: a first visit on a slow link by a child who
// taps through as fast as the game answers, tapping every 0.15 s until it
// does (the loading card's and the title's Play, then every activity of the
// chooser in turn, each left at once by the back key and the exit popup's
// yes), and how long the game waited
// for pictures still on their way, screen by screen. Also how the page's
// loading bar moved before the first frame (bytes in, then the first
// screen's pictures decoded).
//
//   node tests/web/tapthrough.mjs [--mbps 10] [--rtt 40] [--dpr 1,2] [--out FILE]
//
// A wait counts from the first frame the game waited out to the next frame it
// drew, and goes to the screen that frame showed (window.mellowpaw.waits, by
// screen). The link is DevTools' network emulation (Network.emulateNetworkConditions),
// served by the suites' own server (gzip as a production host); no service
// worker, a new browser context each run, so nothing is cached.
import { writeFileSync } from 'node:fs';
import os from 'node:os';
import { startHarness } from './lib/harness.mjs';
import { runningScene } from './lib/play.mjs';
import { sleep, Touchscreen } from './lib/touch.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => {
    const i = argv.indexOf(name);
    return i >= 0 ? argv[i + 1] : fallback;
};
const mbps = Number(option('--mbps', 10)), rtt = Number(option('--rtt', 40));
const dprs = option('--dpr', '1,2').split(',').map(Number);
const out = option('--out', null);

// The chooser's activities: the page each is on, where to tap it, and its screen.
const activities = [
    { page: 1, at: [192, 318], screen: 'restaurant_view' },
    { page: 1, at: [583, 449], screen: 'Spa_View' },
    { page: 2, at: [583, 449], screen: 'Dressup' },
    { page: 3, at: [190, 325], screen: 'manicure_View' },
    { page: 3, at: [826, 297], screen: 'pipeFixing' },
    { page: 3, at: [533, 441], screen: 'bath_View' },
];

// Until the game's own clock has gone on `s` seconds (it stands still while
// the game waits, so a slide is over when this returns).
async function gameSeconds(page, s) {
    const from = await page.evaluate(() => window.mellowpaw.gameTime);
    await page.waitForFunction((t) => window.mellowpaw.gameTime >= t, from + s, { timeout: 120000, polling: 16 });
}
// Taps (x, y) again and again, 0.15 s apart, until `screen` runs: a child
// in a hurry.
async function tapInto(page, touch, x, y, screen, timeout = 120000) {
    const end = Date.now() + timeout;
    for (;;) {
        await touch.tap(x, y);
        for (const next = Date.now() + 150; Date.now() < next;) {
            if ((await runningScene(page)) === screen) return;
            await sleep(16);
        }
        if (Date.now() > end) throw new Error(`a tap at (${x}, ${y}) never opened ${screen}`);
    }
}

async function run(h, dpr) {
    const context = await h.browser.newContext({ viewport: { width: 1180, height: 820 }, deviceScaleFactor: dpr,
                                                 hasTouch: true, serviceWorkers: 'block' });
    const page = await context.newPage();
    // Each wait, with the screen of the frame drawn after it; the loading
    // bar as it moved, with what was decoded by then.
    await page.addInitScript(() => {
        window.measured = { waits: [], bar: [] };
        const t0 = performance.now();
        const look = () => {
            const bar = document.querySelector('#loading');
            const m = window.mellowpaw;
            if (!bar || !m || m.state === 'loading') {
                const p = window.Module && window.Module.mpPictures;
                const v = bar ? Number(bar.getAttribute('aria-valuenow') || 0) : 0;
                const last = window.measured.bar[window.measured.bar.length - 1];
                if (!last || last.pct !== v) window.measured.bar.push({ ms: Math.round(performance.now() - t0), pct: v,
                                                                        asked: p ? p.asked : 0, decoded: p ? p.decoded : 0,
                                                                        main: !!(m && m.timing && m.timing.main) });
                requestAnimationFrame(look);
            }
        };
        requestAnimationFrame(look);
        let from = 0;
        const hook = () => {
            const M = window.Module;
            if (!M || !M.mpFrame || !M.mpWait) { setTimeout(hook, 0); return; }
            const wait = M.mpWait, frame = M.mpFrame;
            M.mpWait = function () { if (!from) from = performance.now(); return wait.apply(this, arguments); };
            M.mpFrame = function (own, update, scene) {
                const r = frame.apply(this, arguments);
                if (from) {
                    const p = window.mellowpaw.perf;
                    if (p.count > 1) window.measured.waits.push({ ms: performance.now() - from, screen: p.scenes[scene] });
                    from = 0;
                }
                return r;
            };
        };
        hook();
    });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    const bytesPerSecond = (mbps * 1e6) / 8;
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: rtt, downloadThroughput: bytesPerSecond,
                                                         uploadThroughput: bytesPerSecond });
    const t0 = Date.now();
    await page.goto(`${h.server.url}?sw=0`);
    await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running', null,
                               { timeout: 300000, polling: 16 });
    const firstFrame = Date.now() - t0;
    const touch = await Touchscreen.on(page);
    await tapInto(page, touch, 513, 74, 'MainScreen');
    await tapInto(page, touch, 522, 125, 'LevelScreen');
    for (const a of activities) {
        await gameSeconds(page, 0.3);
        for (let p = 1; p < a.page; ++p) {
            await touch.tap(932, 57);   // next page, and its slide
            await gameSeconds(page, 1.5);
        }
        await tapInto(page, touch, a.at[0], a.at[1], a.screen);
        await gameSeconds(page, 0.5);
        await page.keyboard.press('Escape');   // the exit popup
        await gameSeconds(page, 0.4);
        await tapInto(page, touch, 800, 600, 'LevelScreen');
    }
    const total = Date.now() - t0;
    const r = await page.evaluate(() => {
        // When each screen first ran (ms from navigation).
        const p = window.mellowpaw.perf, first = {};
        for (let i = 0; i < Math.min(p.count, p.size); ++i) {
            const name = p.scenes[p.scene[i]];
            if (name && first[name] === undefined) first[name] = Math.round(p.at[i]);
        }
        return { ...window.measured, first, density: window.mellowpaw.density,
                 downloaded: window.mellowpaw.timing.downloaded };
    });
    await context.close();
    return { dpr, firstFrame, total, ...r };
}

const h = await startHarness();
const loadStart = os.loadavg().map((v) => v.toFixed(2)).join(' ');
const results = [];
try {
    for (const dpr of dprs) results.push(await run(h, dpr));
} finally {
    await h.close();
}
const loadEnd = os.loadavg().map((v) => v.toFixed(2)).join(' ');
let text = `${mbps} Mbps, ${rtt} ms round trips; load average at the start ${loadStart}, at the end ${loadEnd}\n`;
for (const r of results) {
    text += `\ndpr ${r.dpr} (${r.density}x pictures): first frame ${r.firstFrame} ms after navigation, ` +
            `pack and sounds in at ${Math.round(r.downloaded)} ms, the whole journey ${(r.total / 1000).toFixed(1)} s\n`;
    const by = new Map();
    for (const w of r.waits) {
        const s = by.get(w.screen) || { n: 0, worst: 0, sum: 0 };
        s.n += 1; s.sum += w.ms; s.worst = Math.max(s.worst, w.ms);
        by.set(w.screen, s);
    }
    text += '  each screen first ran at (ms): ' + Object.entries(r.first).map(([k, v]) => `${k} ${v}`).join(', ') + '\n';
    text += '  waits by the screen shown after them: ' + (by.size ? '' : 'none') + '\n';
    for (const [screen, s] of by) text += `    ${screen}: ${s.n} wait(s), worst ${Math.round(s.worst)} ms, in all ${Math.round(s.sum)} ms\n`;
    text += '  loading bar (ms since the page began: % [pictures asked/decoded, main() running]):\n    ' +
            r.bar.map((b) => `${b.ms}: ${b.pct}% [${b.decoded}/${b.asked}${b.main ? ', main' : ''}]`).join(', ') + '\n';
}
process.stdout.write(text);
if (out) writeFileSync(out, JSON.stringify(results, null, 1));
