#!/usr/bin/env node
// The browser build's speed and size, measured in headless Chromium and
// written out as a report (not a test: the figures depend on the machine).
//
//   node tests/web/measure.mjs [--out DIR] [--seconds S]
//
// For every screen, played from ?start=CLASS for S seconds (10 by default)
// with the touches of that screen's playthrough in real time: the game's own
// time per frame (update and draw, as the page measures it) and the interval
// between frames, p50 and p99 and the worst, at 1024 x 768 on one and on two
// device pixels per point. Then the download of a first visit as served
// with gzip, the time from navigation to the first frame on loopback, and
// screenshots of the page on 4:3 and 16:9 viewports. The report and the
// pictures go to DIR (/work/shots/web/measured by default, else build/web-measure).
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { gzipWorthIt } from './lib/server.mjs';
import { startHarness, webDir } from './lib/harness.mjs';
import { openPlay } from './lib/play.mjs';
import { playInRealTime } from './lib/player.mjs';
import { expandScript, loadScript, sourceDir } from './lib/scripts.mjs';
import { sleep, Touchscreen } from './lib/touch.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => {
    const i = argv.indexOf(name);
    return i >= 0 ? argv[i + 1] : fallback;
};
const outDir = option('--out', statSafe('/work/shots') ? '/work/shots/web/measured' : path.join(sourceDir, 'build/web-measure'));
const seconds = Number(option('--seconds', 10));

function statSafe(p) {
    try { return statSync(p); } catch { return null; }
}

// What each screen is played with: a playthrough's touches, or nothing but
// its own animation where the screen is one to look at.
const nail = 'tests/web/scripts/nail_sparkle.txt';
const screens = [
    ['Loading_Screen', null],
    ['MainScreen', null],
    ['LevelScreen', 'wait 1.5\ntap 932 57\nwait 2\ntap 932 57\nwait 2\ntap 101 57\nwait 2\ntap 101 57\nwait 2\n'],
    ['Spa_View', 'tests/robust/playthroughs/spa.txt'],
    ['bath_View', 'tests/robust/playthroughs/bath.txt'],
    ['bath_View_next', 'wait 3\ndown 792 233\nrub 501 220 505 224 130\nup 505 224\nwait 3.8\ndown 772 224\nrub 501 220 505 224 130\nup 505 224\n'],
    ['manicure_View', 'tests/robust/playthroughs/manicure.txt'],
    ['meakup_Manicure', nail],
    ['Dressup', 'tests/robust/playthroughs/dressup.txt'],
    ['pipeFixing', 'tests/robust/playthroughs/pipes_set1.txt'],
    ['restaurant_view', 'tests/robust/playthroughs/restaurant_pizza.txt'],
    ['Exit_PopUp_Ad_View', null],
];

// The manicure playthrough opens on the chooser: its own screen's part
// starts after the picture is tapped.
function playFor(name, source) {
    if (!source) return '';
    let text = source.endsWith('.txt') ? loadScript(source) : expandScript(source);
    if (name === 'manicure_View') text = text.slice(text.indexOf('tap 190 325'));
    return text;
}

const quantile = (sorted, q) => sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
const ms = (v) => Number.isFinite(v) ? v.toFixed(2) : '-';

async function measureScreen(h, [name, source], deviceScaleFactor) {
    const context = await h.browser.newContext({
        viewport: { width: 1024, height: 768 }, deviceScaleFactor, hasTouch: true, serviceWorkers: 'block',
    });
    const { page, problems } = await openPlay(context, `${h.server.url}?start=${name}&sw=0`);
    const touch = await Touchscreen.on(page);
    const first = await page.evaluate(() => window.mellowpaw.perf.count);
    await playInRealTime(page, touch, playFor(name, source), seconds);
    const r = await page.evaluate((from) => {
        const p = window.mellowpaw.perf;
        const own = [], update = [], interval = [], calls = [];
        for (let i = from; i < p.count; ++i) {
            const k = i % p.size;
            own.push(p.own[k]);
            update.push(p.update ? p.update[k] : NaN);
            if (p.calls) calls.push(p.calls[k]);
            if (i > from) interval.push(p.at[k] - p.at[(i - 1) % p.size]);
        }
        return { own, update, interval, calls, density: window.mellowpaw.density,
                 scenes: [...new Set(Array.from(p.scene.slice(0, Math.min(p.count, p.size))).map((s) => p.scenes[s]))] };
    }, first);
    await context.close();
    const sort = (a) => [...a].sort((x, y) => x - y);
    const own = sort(r.own), interval = sort(r.interval), update = sort(r.update);
    return {
        name, deviceScaleFactor, density: r.density, frames: r.own.length,
        ownMean: r.own.reduce((a, b) => a + b, 0) / r.own.length,
        ownP50: quantile(own, 0.5), ownP99: quantile(own, 0.99), ownMax: own[own.length - 1],
        updateP99: quantile(update, 0.99), ownOver2: r.own.filter((v) => v > 2).length,
        intervalP50: quantile(interval, 0.5), intervalP99: quantile(interval, 0.99),
        intervalMax: interval[interval.length - 1], over25: r.interval.filter((v) => v > 25).length,
        callsMax: r.calls.length ? Math.max(...r.calls) : NaN,
        scenes: r.scenes.filter(Boolean), problems,
    };
}

// A first visit's download as served (gzip where it helps), at one density.
async function download(h, deviceScaleFactor) {
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor });
    const before = h.server.stats.bytes;
    const { page } = await openPlay(context, h.server.url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await sleep(2000);   // the service worker's own fetches on install
    const density = await page.evaluate(() => window.mellowpaw.density);
    await context.close();
    return { deviceScaleFactor, density, bytes: h.server.stats.bytes - before };
}

// Navigation to first frame, in ms, for fresh visits and visits with the
// service worker's cache.
async function firstFrame(h, runs) {
    const cold = [], warm = [];
    for (let i = 0; i < runs; ++i) {
        const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
        const { page } = await openPlay(context, h.server.url);
        cold.push(await page.evaluate(() => window.mellowpaw.firstFrameMs));
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
        await sleep(1500);
        await page.reload();
        await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running');
        warm.push(await page.evaluate(() => window.mellowpaw.firstFrameMs));
        await context.close();
    }
    const med = (a) => quantile([...a].sort((x, y) => x - y), 0.5);
    return { cold, warm, coldMedian: med(cold), warmMedian: med(warm) };
}

function folderSizes(dir) {
    let raw = 0, gz = 0;
    const walk = (d) => {
        for (const f of readdirSync(d)) {
            const p = path.join(d, f);
            if (statSync(p).isDirectory()) walk(p);
            else {
                const bytes = readFileSync(p);
                raw += bytes.length;
                gz += gzipWorthIt(p) ? gzipSync(bytes, { level: 9 }).length : bytes.length;
            }
        }
    };
    walk(dir);
    return { raw, gz };
}

async function screenshots(h) {
    const shots = [];
    const views = [['4x3', 1024, 768, 1], ['16x9', 1280, 720, 1], ['4x3-2x', 1024, 768, 2]];
    const moments = [['loading', null, 4000], ['title', 'MainScreen', 3000], ['chooser', 'LevelScreen', 3000],
                     ['spa', 'Spa_View', 2500], ['spa-popup', 'Spa_View', 2500, 'Escape'], ['bath', 'bath_View', 4000]];
    for (const [view, width, height, deviceScaleFactor] of views) {
        for (const [what, start, wait, key] of moments) {
            if (deviceScaleFactor === 2 && what !== 'title' && what !== 'spa-popup') continue;
            const context = await h.browser.newContext({ viewport: { width, height }, deviceScaleFactor });
            const { page } = await openPlay(context, h.server.url + (start ? `?start=${start}` : ''));
            await sleep(wait);
            if (key) {
                await page.keyboard.press(key);
                await sleep(700);
            }
            const file = path.join(outDir, `page-${view}-${what}.png`);
            await page.screenshot({ path: file });
            shots.push(file);
            await context.close();
        }
    }
    return shots;
}

// The density threshold, measured. At a picture scale s (real pixels per
// design unit), the truest picture is the 2x one brought down to s with a
// careful filter (the browser's high-quality resampling). The game draws
// with the GPU's plain bilinear filter and no mipmaps: the 1x picture
// stretched up to s loses detail, the 2x picture squeezed down to s
// shimmers. Each is compared with the truest (mean difference of the
// premultiplied channels, 0..255, over every picture with both densities);
// 2x is worth it above the scale where its error falls below 1x's.
async function densitySharpness(h, scales = [1.1, 1.25, 1.4, 1.5, 1.6, 1.75, 1.9]) {
    const context = await h.browser.newContext();
    const page = await context.newPage();
    await page.goto(h.server.url + 'assets.json');
    const r = await page.evaluate(async (scales) => {
        const listing = await (await fetch('assets.json')).json();
        const bytes = async (pack) => new Uint8Array(await (await fetch(pack.file)).arrayBuffer());
        const one = await bytes(listing.packs['1x']), two = await bytes(listing.packs['2x']);
        const twoAt = new Map(listing.packs['2x'].files.map((f) => [f[0], f]));
        const files = listing.packs['1x'].files.filter((f) => f[0].endsWith('.png') && twoAt.has('2x/' + f[0]));
        const bitmap = (buf, f) => createImageBitmap(new Blob([buf.subarray(f[1], f[1] + f[2])]));
        const draw = (bmp, w, h, quality) => {
            const c = new OffscreenCanvas(w, h);
            const g = c.getContext('2d', {willReadFrequently: true});
            g.imageSmoothingEnabled = true;
            g.imageSmoothingQuality = quality;
            g.drawImage(bmp, 0, 0, w, h);
            return g.getImageData(0, 0, w, h).data;
        };
        const diff = (p, q) => {
            let sum = 0;
            for (let i = 0; i < p.length; i += 4) {
                const ap = p[i + 3] / 255, aq = q[i + 3] / 255;
                sum += (Math.abs(p[i] * ap - q[i] * aq) + Math.abs(p[i + 1] * ap - q[i + 1] * aq) +
                        Math.abs(p[i + 2] * ap - q[i + 2] * aq) + Math.abs(p[i + 3] - q[i + 3])) / 4;
            }
            return sum;
        };
        const rows = scales.map((s) => ({scale: s, one: 0, two: 0, pixels: 0}));
        for (const f of files) {
            const a = await bitmap(one, f), b = await bitmap(two, twoAt.get('2x/' + f[0]));
            for (const row of rows) {
                const w = Math.max(1, Math.round(a.width * row.scale)), hh = Math.max(1, Math.round(a.height * row.scale));
                const truest = draw(b, w, hh, 'high');
                row.one += diff(draw(a, w, hh, 'low'), truest);
                row.two += diff(draw(b, w, hh, 'low'), truest);
                row.pixels += w * hh;
            }
            a.close();
            b.close();
        }
        for (const row of rows) {
            row.one /= row.pixels;
            row.two /= row.pixels;
        }
        return {rows, pictures: files.length, sizes: {'1x': listing.packs['1x'].size, '2x': listing.packs['2x'].size}};
    }, scales);
    await context.close();
    return r;
}

const mb = (b) => (b / 1e6).toFixed(2) + ' MB';

async function main() {
    mkdirSync(outDir, { recursive: true });
    const h = await startHarness();
    const results = [];
    try {
        const ff = await firstFrame(h, 5);
        const dl = [await download(h, 1), await download(h, 2)];
        for (const dpr of [1, 2]) for (const s of screens) results.push(await measureScreen(h, s, dpr));
        const shots = await screenshots(h);
        const folder = folderSizes(webDir);
        const load = os.loadavg().map((v) => v.toFixed(1)).join(' ');
        const chromium = h.browser.version();

        let md = `# The browser build, measured\n\n`;
        md += `Headless Chromium ${chromium} (WebGL on SwiftShader, no GPU), ${os.cpus().length} cores, ` +
              `load average at the end ${load}. Command: \`node tests/web/measure.mjs\` after \`./scripts/web.sh --build\`.\n\n`;
        md += `## Per screen, ${seconds} s of play\n\n`;
        md += `The game's own time is update and draw as the page measures them around each frame (ms); ` +
              `intervals are between the ends of consecutive frames (ms).\n\n`;
        md += `| screen | px/pt | frames | own mean | own p50 | own p99 | own max | own > 2 ms | update p99 | draw calls max | interval p50 | interval p99 | interval max | intervals > 25 ms |\n`;
        md += `|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n`;
        for (const r of results) {
            md += `| ${r.name} | ${r.deviceScaleFactor} (${r.density}x) | ${r.frames} | ${ms(r.ownMean)} | ${ms(r.ownP50)} | ` +
                  `${ms(r.ownP99)} | ${ms(r.ownMax)} | ${r.ownOver2} | ${ms(r.updateP99)} | ${r.callsMax} | ` +
                  `${ms(r.intervalP50)} | ${ms(r.intervalP99)} | ${ms(r.intervalMax)} | ${r.over25} |\n`;
        }
        const problems = results.flatMap((r) => r.problems.map((p) => `${r.name}: ${p}`));
        if (problems.length) md += `\nConsole errors during play:\n${problems.map((p) => `- ${p}`).join('\n')}\n`;
        md += `\n## Download\n\n`;
        for (const d of dl) md += `- first visit at ${d.deviceScaleFactor} px/pt (density ${d.density}): ${mb(d.bytes)} as served with gzip\n`;
        md += `- the whole folder ${webDir}: ${mb(folder.raw)} as stored, ${mb(folder.gz)} with gzip -9 where it helps\n`;
        md += `\n## Navigation to first frame, loopback\n\n`;
        md += `- first visit (nothing cached): median ${ms(ff.coldMedian)} ms of ${ff.cold.map(ms).join(', ')}\n`;
        md += `- reload (the service worker's cache): median ${ms(ff.warmMedian)} ms of ${ff.warm.map(ms).join(', ')}\n`;
        md += `\n## Screenshots\n\n${shots.map((s) => `- ${path.basename(s)}`).join('\n')}\n`;
        writeFileSync(path.join(outDir, 'measurements.md'), md);
        writeFileSync(path.join(outDir, 'measurements.json'), JSON.stringify({ results, dl, ff, folder, load, chromium }, null, 1));
        process.stdout.write(md);
    } finally {
        await h.close();
    }
}

await main();
