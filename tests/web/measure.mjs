#!/usr/bin/env node
// The browser build's speed and size, measured in headless Chromium and
// written out as a report (not a test: the figures depend on the machine).
//
//   node tests/web/measure.mjs [--out DIR] [--seconds S] [--only PARTS] [--views VIEWS]
//
// PARTS, comma-separated (all by default): firstframe, download, screens,
// switches, memory, links, density, shots.
//
// For every screen, played from ?start=CLASS for S seconds (10 by default)
// with the touches of that screen's playthrough in real time: the game's own
// time per frame (update and draw, as the page measures it) and the interval
// between frames, p50 and p99 and the worst, on each of VIEWS (comma-separated
// WxH@DPR; by default 1024x768@1, which draws 1x pictures, and a 2x tablet,
// 1180x820@2). Then the download of a first visit as served
// with gzip, the time from navigation to the first frame on loopback, and
// screenshots of the page on 4:3 and 16:9 viewports. The report and the
// pictures go to DIR (/work/shots/web/measured by default, else build/web-measure).
// Also: the fill per frame (the pixels the frame's triangles cover, in
// screens' worth) per screen; the memory of the page per density (JS heap,
// the program's memory, the renderer and GPU processes); the first frame and
// the time to each screen of a player who taps through as fast as the game
// lets, on links of 10 and 2 Mbps with 40 ms round trips (DevTools' network
// emulation); the density threshold's measure (see densitySharpness); and
// the frames around each scene switch of a player who taps from the loading
// card to the spa at 1180 x 820, with what each frame uploaded (see switches).
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { gzipWorthIt } from './lib/server.mjs';
import { startHarness, webDir } from './lib/harness.mjs';
import { openPlay, walkToSpa } from './lib/play.mjs';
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
const views = option('--views', '1024x768@1,1180x820@2').split(',').map((v) => {
    const m = v.match(/^(\d+)x(\d+)@(\d+(?:\.\d+)?)$/);
    if (!m) throw new Error(`--views: ${v} is not WxH@DPR`);
    return { width: Number(m[1]), height: Number(m[2]), dpr: Number(m[3]) };
});
// --screens A,B: only these of the per-screen list.
const onlyScreens = option('--screens', '') ? new Set(option('--screens', '').split(',')) : null;
const parts = new Set(option('--only', 'firstframe,download,screens,switches,memory,links,density,shots').split(','));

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

async function measureScreen(h, [name, source], { width, height, dpr: deviceScaleFactor }) {
    const context = await h.browser.newContext({
        viewport: { width, height }, deviceScaleFactor, hasTouch: true, serviceWorkers: 'block',
    });
    const { page, problems } = await openPlay(context, `${h.server.url}?start=${name}&sw=0`);
    const touch = await Touchscreen.on(page);
    const first = await page.evaluate(() => window.mellowpaw.perf.count);
    await playInRealTime(page, touch, playFor(name, source), seconds);
    const r = await page.evaluate((from) => {
        const p = window.mellowpaw.perf;
        const own = [], update = [], interval = [], calls = [], fill = [];
        for (let i = from; i < p.count; ++i) {
            const k = i % p.size;
            own.push(p.own[k]);
            if (p.fill && p.fill[k] > 0) fill.push(p.fill[k]);   // frames kept for their pictures drew nothing
            update.push(p.update ? p.update[k] : NaN);
            if (p.calls) calls.push(p.calls[k]);
            if (i > from) interval.push(p.at[k] - p.at[(i - 1) % p.size]);
        }
        // The renderer's own count of the pixels filled within the scissors.
        const g = window.mellowpaw.gpu, clipped = [];
        const since = p.at[from % p.size];
        if (g) for (let i = Math.max(0, g.count - g.size); i < g.count; ++i) {
            const k = i % g.size;
            if (g.clipped && g.at[k] >= since && g.clipped[k] > 0) clipped.push(g.clipped[k]);
        }
        // The page counts the fill against the canvas; the renderer, and this
        // report, against the 4:3 picture letterboxed in it.
        const c = document.getElementById('canvas');
        const picture = Math.min(c.width, (c.height * 4) / 3) * Math.min(c.height, (c.width * 3) / 4);
        const perPicture = (c.width * c.height) / Math.max(1, picture);
        for (let i = 0; i < fill.length; ++i) fill[i] *= perPicture;
        return { own, update, interval, calls, fill, clipped, density: window.mellowpaw.density,
                 canvas: `${c.width}x${c.height}`,
                 scenes: [...new Set(Array.from(p.scene.slice(0, Math.min(p.count, p.size))).map((s) => p.scenes[s]))] };
    }, first);
    await context.close();
    const sort = (a) => [...a].sort((x, y) => x - y);
    const own = sort(r.own), interval = sort(r.interval), update = sort(r.update);
    return {
        name, deviceScaleFactor, view: `${width}x${height}`, canvas: r.canvas, density: r.density, frames: r.own.length,
        ownMean: r.own.reduce((a, b) => a + b, 0) / r.own.length,
        ownP50: quantile(own, 0.5), ownP99: quantile(own, 0.99), ownMax: own[own.length - 1],
        updateP99: quantile(update, 0.99), ownOver2: r.own.filter((v) => v > 2).length,
        intervalP50: quantile(interval, 0.5), intervalP99: quantile(interval, 0.99),
        intervalMax: interval[interval.length - 1], over25: r.interval.filter((v) => v > 25).length,
        callsMax: r.calls.length ? Math.max(...r.calls) : NaN,
        fillMean: r.fill.length ? r.fill.reduce((a, b) => a + b, 0) / r.fill.length : NaN,
        fillMax: r.fill.length ? Math.max(...r.fill) : NaN,
        clippedMean: r.clipped.length ? r.clipped.reduce((a, b) => a + b, 0) / r.clipped.length : NaN,
        clippedMax: r.clipped.length ? Math.max(...r.clipped) : NaN,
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

// --- scene switches -------------------------------------------------------------------
// A player taps from the loading card through the title and the chooser into
// the spa, on a page of 1180 x 820 at dpr device pixels per point. For each
// switch, the frames from the last one of the old screen to 1.2 s after the
// new one first ran (a transition included): the worst interval and game's own
// time, intervals over 33 ms, and what the renderer uploaded (its own counts,
// window.mellowpaw.gpu: pictures and bytes in the worst frame and in all).
async function switches(h, dpr) {
    const context = await h.browser.newContext({ viewport: { width: 1180, height: 820 }, deviceScaleFactor: dpr,
                                                 hasTouch: true, serviceWorkers: 'block' });
    const { page } = await openPlay(context, `${h.server.url}?sw=0`);
    const touch = await Touchscreen.on(page);
    await walkToSpa(page, touch, { afterTitle: 1500, afterChooser: 2500 });
    await sleep(1500);
    const r = await page.evaluate(() => {
        const p = window.mellowpaw.perf, g = window.mellowpaw.gpu || { count: 0, size: 1 };
        const c = document.getElementById('canvas');
        const perPicture = (c.width * c.height) / Math.max(1, Math.min(c.width, (c.height * 4) / 3) * Math.min(c.height, (c.width * 3) / 4));
        const frames = [];
        for (let i = Math.max(0, p.count - p.size); i < p.count; ++i) {
            const k = i % p.size;
            frames.push({ at: p.at[k], own: p.own[k], scene: p.scenes[p.scene[k]] ?? null, pictures: 0, bytes: 0, uploadMs: 0,
                          clipped: 0, fill: p.fill ? p.fill[k] * perPicture : 0 });
        }
        // Each drawn frame's uploads belong to the page frame that ended next.
        let f = 0;
        for (let i = Math.max(0, g.count - g.size); i < g.count; ++i) {
            const k = i % g.size;
            while (f < frames.length && frames[f].at < g.at[k]) ++f;
            if (f === frames.length) break;
            frames[f].pictures += g.pictures[k];
            frames[f].bytes += g.bytes[k];
            frames[f].uploadMs += g.uploadMs[k];
            frames[f].clipped += g.clipped ? g.clipped[k] : 0;
            frames[f].drawn = frames[f].drawn || !g.clipped || g.clipped[k] > 0;
        }
        return frames;
    });
    await context.close();
    const out = [];
    for (let i = 1; i < r.length; ++i) {
        if (r[i].scene === r[i - 1].scene) continue;
        const from = i - 1;
        let to = i;
        while (to + 1 < r.length && r[to + 1].at - r[i].at <= 1200) ++to;
        const span = r.slice(from, to + 1);
        const intervals = span.slice(1).map((x, k) => x.at - span[k].at);
        const worst = span.reduce((a, b) => (b.bytes > a.bytes ? b : a));
        out.push({ dpr, from: r[from].scene, to: r[i].scene, frames: span.length,
                   intervalMax: Math.max(...intervals), over33: intervals.filter((v) => v > 33).length,
                   ownMax: Math.max(...span.map((x) => x.own)),
                   pictures: span.reduce((a, b) => a + b.pictures, 0), bytes: span.reduce((a, b) => a + b.bytes, 0),
                   worstPictures: worst.pictures, worstBytes: worst.bytes,
                   uploadMsMax: Math.max(...span.map((x) => x.uploadMs)),
                   fillMax: Math.max(...span.map((x) => x.fill)),
                   filledMax: Math.max(...span.map((x) => x.clipped)),
                   // From the frame the old screen last ran to the first frame the new one showed.
                   shownAfter: (r.slice(i).find((x) => x.drawn) ?? r[i]).at - r[from].at });
    }
    return out;
}

// --- memory -------------------------------------------------------------------------
// A process's resident memory (kB), and the processes under `root`.
function residentKb(pid) {
    try {
        const m = readFileSync(`/proc/${pid}/status`, 'utf8').match(/^VmRSS:\s+(\d+)/m);
        return m ? Number(m[1]) : 0;
    } catch { return 0; }
}
function processTree(root) {
    const parent = new Map(), cmd = new Map();
    for (const d of readdirSync('/proc')) {
        if (!/^\d+$/.test(d)) continue;
        try {
            const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
            parent.set(Number(d), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
            cmd.set(Number(d), readFileSync(`/proc/${d}/cmdline`, 'utf8').replace(/\0/g, ' '));
        } catch { /* gone */ }
    }
    const under = (pid) => {
        for (let p = pid; p > 1; p = parent.get(p)) if (p === root) return true;
        return false;
    };
    return [...cmd].filter(([pid]) => under(pid)).map(([pid, c]) => ({ pid, cmd: c }));
}
// The resident memory (kB) of the largest renderer process and of the GPU
// processes of the browser started with `mark`.
function processMemory(mark) {
    const tree = processTree(browserPid(mark));
    const renderers = tree.filter((p) => p.cmd.includes('--type=renderer')).map((p) => residentKb(p.pid));
    const gpu = tree.filter((p) => p.cmd.includes('--type=gpu-process')).map((p) => residentKb(p.pid));
    return { rendererKb: Math.max(0, ...renderers), gpuKb: gpu.reduce((a, b) => a + b, 0) };
}
function browserPid(mark) {
    for (const d of readdirSync('/proc')) {
        if (!/^\d+$/.test(d)) continue;
        try {
            const c = readFileSync(`/proc/${d}/cmdline`, 'utf8');
            if (c.includes(mark) && !c.includes('--type=')) return Number(d);
        } catch { /* gone */ }
    }
    return 0;
}

// The page's memory after a player has gone from the loading card through
// the title and the chooser into the facial spa, on a browser of its own
// (so its processes are the page's).
async function memory(dpr) {
    const mark = `--mellowpaw-measure-${process.pid}-${dpr}`;
    const h = await startHarness({ browserArgs: [mark] });
    try {
        const context = await h.browser.newContext({ viewport: { width: 1180, height: 820 }, deviceScaleFactor: dpr,
                                                     hasTouch: true, serviceWorkers: 'block' });
        const { page } = await openPlay(context, `${h.server.url}?sw=0`);
        const touch = await Touchscreen.on(page);
        await walkToSpa(page, touch, { afterChooser: 1500 });
        await sleep(3000);
        const cdp = await context.newCDPSession(page);
        await cdp.send('HeapProfiler.collectGarbage');
        const heap = await cdp.send('Runtime.getHeapUsage');
        const inPage = await page.evaluate(() => {
            // Decoded pictures the page holds: bitmaps not yet handed to the GPU.
            const pixels = Module.mpPictures ? Module.mpPictures.heldBytes() : NaN;
            return { wasm: Module.HEAPU8.length, pixels, density: window.mellowpaw.density };
        });
        const { rendererKb, gpuKb } = processMemory(mark);
        await context.close();
        return { dpr, density: inPage.density, heapUsed: heap.usedSize, heapBacking: heap.backingStorageSize ?? NaN,
                 wasm: inPage.wasm, pixels: inPage.pixels, rendererKb, gpuKb };
    } finally {
        await h.close();
    }
}

// The same for a page that only clears a WebGL canvas of that size every
// frame: what the browser itself holds, beside which the game's figures read.
async function blankMemory(dpr) {
    const mark = `--mellowpaw-measure-blank-${process.pid}-${dpr}`;
    const h = await startHarness({ browserArgs: [mark] });
    try {
        const context = await h.browser.newContext({ viewport: { width: 1180, height: 820 }, deviceScaleFactor: dpr });
        const page = await context.newPage();
        await page.setContent(`<canvas id="c" width="${1180 * dpr}" height="${820 * dpr}" style="width:1180px;height:820px"></canvas>
            <script>const gl = document.getElementById('c').getContext('webgl');
            (function f() { gl.clearColor(Math.random(), 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(f); })();</script>`);
        await sleep(3000);
        const { rendererKb, gpuKb } = processMemory(mark);
        await context.close();
        return { dpr, rendererKb, gpuKb };
    } finally {
        await h.close();
    }
}

// --- slow links -------------------------------------------------------------------------
// A first visit on a link of `mbps` with 40 ms round trips: the first frame,
// and when each screen first ran for a player who taps each next button as
// soon as it answers (ms from navigation).
async function slowLink(h, mbps, dpr) {
    const context = await h.browser.newContext({ viewport: { width: 1180, height: 820 }, deviceScaleFactor: dpr,
                                                 hasTouch: true, serviceWorkers: 'block' });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    const bytesPerSecond = (mbps * 1e6) / 8;
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: bytesPerSecond,
                                                         uploadThroughput: bytesPerSecond });
    await page.goto(`${h.server.url}?sw=0`);
    await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running', null,
                               { timeout: 300000, polling: 50 });
    const touch = await Touchscreen.on(page);
    await walkToSpa(page, touch);
    const r = await page.evaluate(() => {
        const p = window.mellowpaw.perf, first = {};
        for (let i = 0; i < Math.min(p.count, p.size); ++i) {
            const name = p.scenes[p.scene[i]];
            if (name && first[name] === undefined) first[name] = p.at[i];
        }
        const waits = window.mellowpaw.waits || [];
        return { firstFrame: window.mellowpaw.firstFrameMs, first, density: window.mellowpaw.density,
                 downloaded: window.mellowpaw.timing.downloaded, loaded: window.mellowpaw.timing.loaded,
                 waits: waits.length, longestWait: waits.length ? Math.max(...waits) : 0 };
    });
    await context.close();
    return { mbps, dpr, ...r };
}

async function main() {
    mkdirSync(outDir, { recursive: true });
    const loadStart = os.loadavg().map((v) => v.toFixed(1)).join(' ');
    const h = await startHarness();
    const results = [];
    try {
        const ff = parts.has('firstframe') ? await firstFrame(h, 5) : { cold: [], warm: [] };
        const dl = parts.has('download') ? [await download(h, 1), await download(h, 2)] : [];
        if (parts.has('screens')) for (const v of views) for (const s of screens.filter(([n]) => !onlyScreens || onlyScreens.has(n))) results.push(await measureScreen(h, s, v));
        const sw = [];
        const switchRuns = Number(option('--switch-runs', 3));
        if (parts.has('switches')) for (const dpr of [2, 1]) for (let i = 0; i < switchRuns; ++i) sw.push(...await switches(h, dpr));
        const mem = parts.has('memory') ? [await memory(1), await memory(2)] : [];
        const blank = parts.has('memory') ? [await blankMemory(1), await blankMemory(2)] : [];
        const links = [];
        if (parts.has('links')) for (const mbps of [10, 2]) for (const dpr of [1, 2]) links.push(await slowLink(h, mbps, dpr));
        const sharp = parts.has('density') ? await densitySharpness(h) : null;
        const shots = parts.has('shots') ? await screenshots(h) : [];
        const folder = folderSizes(webDir);
        const load = os.loadavg().map((v) => v.toFixed(1)).join(' ');
        const chromium = h.browser.version();

        let md = `# The browser build, measured\n\n`;
        md += `Headless Chromium ${chromium} (WebGL on SwiftShader, no GPU), ${os.cpus().length} cores, ` +
              `load average (1, 5, 15 min) at the start ${loadStart}, at the end ${load}. Command: \`node tests/web/measure.mjs ${argv.join(' ')}\` ` +
              `on ${webDir}.\n\n`;
        md += `## Per screen, ${seconds} s of play\n\n`;
        md += `The game's own time is update and draw as the page measures them around each frame (ms); ` +
              `intervals are between the ends of consecutive frames (ms).\n\n`;
        md += `Fill is the pixels the frame's triangles cover (render targets included, before the clip); ` +
              `filled is the renderer's count of the pixels they fill within their scissors (a build without that count shows -); ` +
              `both in screens' worth, against the pixels of the 4:3 picture letterboxed in the canvas.\n\n`;
        md += `| screen | view, px/pt | frames | own mean | own p50 | own p99 | own max | own > 2 ms | update p99 | draw calls max | interval p50 | interval p99 | interval max | intervals > 25 ms | fill mean | fill max | filled mean | filled max |\n`;
        md += `|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n`;
        for (const r of results) {
            md += `| ${r.name} | ${r.view} @${r.deviceScaleFactor} (${r.density}x) | ${r.frames} | ${ms(r.ownMean)} | ${ms(r.ownP50)} | ` +
                  `${ms(r.ownP99)} | ${ms(r.ownMax)} | ${r.ownOver2} | ${ms(r.updateP99)} | ${r.callsMax} | ` +
                  `${ms(r.intervalP50)} | ${ms(r.intervalP99)} | ${ms(r.intervalMax)} | ${r.over25} | ` +
                  `${ms(r.fillMean)} | ${ms(r.fillMax)} | ${ms(r.clippedMean)} | ${ms(r.clippedMax)} |\n`;
        }
        if (sw.length) {
            md += `\n## Scene switches, 1180 x 820, from the last frame of the old screen to 1.2 s into the new one\n\n`;
            md += `Uploads are the renderer's own counts (pictures and their bytes); the worst frame is the one that uploaded most.\n\n`;
            md += `"Shown after" is the time from the old screen's last frame to the first frame that showed the new one (frames kept for their pictures in between); fill max is the most pixels a frame's triangles covered, filled max the most it filled within its scissors (the renderer's count), in screens.\n\n`;
            md += `| px/pt | switch | frames | interval max | intervals > 33 ms | own max | pictures | uploaded | worst frame: pictures | worst frame: uploaded | upload calls max (ms) | shown after (ms) | fill max | filled max |\n`;
            md += `|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n`;
            for (const x of sw) {
                md += `| ${x.dpr} | ${x.from} to ${x.to} | ${x.frames} | ${ms(x.intervalMax)} | ${x.over33} | ${ms(x.ownMax)} | ` +
                      `${x.pictures} | ${mb(x.bytes)} | ${x.worstPictures} | ${mb(x.worstBytes)} | ${ms(x.uploadMsMax)} | ` +
                      `${ms(x.shownAfter)} | ${ms(x.fillMax)} | ${x.filledMax > 0 ? ms(x.filledMax) : '-'} |\n`;
            }
        }
        if (mem.length) {
            md += `\n## Memory, 1180 x 820, after the loading card, the title, the chooser and 3 s of the spa\n\n`;
            md += `| px/pt | density | JS heap used | JS array buffers | program memory | decoded pixels kept in JS | renderer process | GPU process |\n|---|---|---|---|---|---|---|---|\n`;
            for (const m of mem) {
                md += `| ${m.dpr} | ${m.density}x | ${mb(m.heapUsed)} | ${mb(m.heapBacking)} | ${mb(m.wasm)} | ${mb(m.pixels)} | ` +
                      `${mb(m.rendererKb * 1024)} | ${mb(m.gpuKb * 1024)} |\n`;
            }
            for (const m of blank)
                md += `| ${m.dpr} | a page that only clears a WebGL canvas | | | | | ${mb(m.rendererKb * 1024)} | ${mb(m.gpuKb * 1024)} |\n`;
        }
        if (links.length) {
            md += `\n## A first visit on a slow link (40 ms round trips), 1180 x 820; ms from navigation, tapping on as fast as the game answers\n\n`;
            md += `Waits are the stretches the game stood still for pictures not yet in, after the first frame (the longest, in ms, and how many).\n\n`;
            md += `| link | px/pt | density | first frame | title | chooser | spa | all downloaded | main started | longest wait | waits |\n|---|---|---|---|---|---|---|---|---|---|---|\n`;
            for (const l of links) {
                md += `| ${l.mbps} Mbps | ${l.dpr} | ${l.density}x | ${ms(l.firstFrame)} | ${ms(l.first.MainScreen)} | ` +
                      `${ms(l.first.LevelScreen)} | ${ms(l.first.Spa_View)} | ${ms(l.downloaded)} | ${ms(l.loaded)} | ` +
                      `${ms(l.longestWait)} | ${l.waits ?? '-'} |\n`;
            }
        }
        if (sharp) {
            md += `\n## The density threshold\n\nAt each picture scale (real pixels per design unit), the mean difference (0..255, premultiplied channels) ` +
                  `of the 1x and the 2x pictures drawn with the GPU's bilinear filter from the 2x pictures brought down carefully, ` +
                  `over all ${sharp.pictures} pictures with both densities; the 2x pack is ${mb(sharp.sizes['2x'])} against ${mb(sharp.sizes['1x'])}.\n\n`;
            md += `| scale | 1x drawn larger | 2x drawn smaller |\n|---|---|---|\n`;
            for (const r of sharp.rows) md += `| ${r.scale} | ${r.one.toFixed(3)} | ${r.two.toFixed(3)} |\n`;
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
        writeFileSync(path.join(outDir, 'measurements.json'),
                      JSON.stringify({ results, dl, ff, sw, mem, links, sharp, folder, load, chromium }, null, 1));
        process.stdout.write(md);
    } finally {
        await h.close();
    }
}

await main();
