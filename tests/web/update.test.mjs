// Updates on any static host: served the way the simplest static servers
// serve (no Cache-Control, only file dates, and every file dated a month
// back, so the browser's HTTP cache may keep each for three days), a returning
// visitor runs a new build at the latest on the visit after the one that
// found it, and only the new build's offline cache is left.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { startHarness, webDir } from './lib/harness.mjs';
import { openPlay } from './lib/play.mjs';

function dateBack(dir, when) {
    for (const f of readdirSync(dir)) {
        const p = path.join(dir, f);
        if (statSync(p).isDirectory()) dateBack(p, when);
        utimesSync(p, when, when);
    }
}

const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);

// Turns the site in `dir` into a new build, as the packaging writes one
// after a change to the loader: the loader says which build it is, and the
// names that hold its hash and the cache name change with it. Every file
// is dated `daysAgo` back, as a copy that keeps the build's file dates is.
function makeBuild(dir, mark, daysAgo) {
    const loader = path.join(dir, 'loader.js');
    const before = readFileSync(loader, 'utf8');
    const after = `${before}\nwindow.mellowpawBuild = '${mark}';\n`;
    writeFileSync(loader, after);
    const listing = JSON.parse(readFileSync(path.join(dir, 'assets.json'), 'utf8'));
    const cache = `mellowpaw-${hash(listing.cache + mark)}`;
    for (const f of ['index.html', 'sw.js', 'assets.json']) {
        const p = path.join(dir, f);
        writeFileSync(p, readFileSync(p, 'utf8')
            .replaceAll(`loader.js?v=${hash(before)}`, `loader.js?v=${hash(after)}`)
            .replaceAll(listing.cache, cache));
    }
    dateBack(dir, new Date(Date.now() - daysAgo * 86400e3));
    return cache;
}

let h, site;
before(async () => {
    site = mkdtempSync(path.join(os.tmpdir(), 'mellowpaw-site-'));
    cpSync(webDir, site, { recursive: true });
    h = await startHarness({ site, plain: true });
});
after(async () => {
    await h?.close();
    if (site) rmSync(site, { recursive: true, force: true });
});

const cacheNames = (page) => page.evaluate(() => caches.keys().then((k) => k.filter((n) => n.startsWith('mellowpaw-'))));

// Polls `what` until it gives `want` or `ms` pass; resolves to its last value.
async function settle(what, want, ms) {
    const until = Date.now() + ms;
    let got = await what();
    while (JSON.stringify(got) !== JSON.stringify(want) && Date.now() < until) {
        await new Promise((r) => setTimeout(r, 250));
        got = await what();
    }
    return got;
}

test('a new build reaches a returning visitor on a host that sends no cache headers', async (t) => {
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
    // One visit: the page opened, played until it runs, given a few seconds
    // for its worker's errands, and closed, as a tablet's tab is.
    const visit = async (settleCaches) => {
        const { page, problems } = await openPlay(context, h.server.url);
        const build = await page.evaluate(() => window.mellowpawBuild);
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
        const caches = await settle(() => cacheNames(page), settleCaches, 20000);
        await page.close();
        return { build, caches, problems };
    };

    const oldCache = makeBuild(site, 'old', 31);
    await t.test('the first visit runs the build it finds and keeps it', async () => {
        const v = await visit([oldCache]);
        assert.equal(v.build, 'old');
        assert.deepEqual(v.caches, [oldCache]);
        assert.deepEqual(v.problems, []);
    });

    const newCache = makeBuild(site, 'new', 30);
    await t.test('the visit after the one that found the new build runs it', async () => {
        const found = await visit([newCache]);
        assert.deepEqual(found.problems, []);
        const next = await visit([newCache]);
        assert.equal(next.build, 'new', `the visits ran the ${found.build} build, then the ${next.build} one`);
        assert.deepEqual(next.problems, []);
    });

    await t.test('only the new build\'s cache is left, and it stays the only one', async () => {
        const again = await visit([newCache]);
        assert.equal(again.build, 'new');
        assert.deepEqual(again.caches, [newCache]);
    });
    await context.close();
});
