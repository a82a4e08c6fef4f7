// What ?script= runs: only a script of the page's own site, and only up to
// its stated size. A script from another origin (one that allows any page to
// read it), a data: address or an oversized script is refused before any
// of it runs, with a message that says why; a script of the site still runs.
// The page carries a Content-Security-Policy that allows only its own files,
// its WebAssembly and its workers.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { startHarness } from './lib/harness.mjs';
import { serve } from './lib/server.mjs';

const tiny = 'wait 0.1\n';
let h, other, otherDir;
before(async () => {
    h = await startHarness();
    otherDir = mkdtempSync(path.join(os.tmpdir(), 'mellowpaw-other-'));
    writeFileSync(path.join(otherDir, 'play.txt'), tiny);
    other = await serve({ '/': otherDir }, { cors: true });
});
after(async () => {
    await h?.close();
    await other?.close();
    if (otherDir) rmSync(otherDir, { recursive: true, force: true });
});

// Opens the page with ?script=ADDRESS and waits for the run's end.
async function runAt(address) {
    const context = await h.browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    const bridge = [];
    page.on('console', (m) => { if (/^bridge /.test(m.text())) bridge.push(m.text()); });
    await page.goto(`${h.server.url}?script=${encodeURIComponent(address)}`);
    await page.waitForFunction(() => document.documentElement.dataset.scriptDone !== undefined, null,
                               { timeout: 60000, polling: 100 });
    const r = await page.evaluate(() => ({
        status: Number(document.documentElement.dataset.scriptDone),
        trace: document.getElementById('trace').textContent,
        message: document.getElementById('message').hidden ? '' : document.getElementById('message').textContent,
    }));
    await context.close();
    return { ...r, bridge };
}

test('?script= runs only a script of this site, up to its size', async (t) => {
    const limit = 1024 * 1024;
    const cases = [
        ['a script of this site runs', () => h.addScript('tiny.txt', tiny), 0, null],
        ['a script of another origin is refused', () => `${other.url}play.txt`, 2, /must come from this site/],
        ['a data: address is refused', () => `data:text/plain,${encodeURIComponent(tiny)}`, 2, /must come from this site/],
        ['a script over the limit is refused', () => h.addScript('huge.txt', tiny + '#'.repeat(limit) + '\n'), 2,
         /larger than 1 MB/],
        ['a script just under the limit runs', () => h.addScript('full.txt', tiny + '#'.repeat(limit - tiny.length - 1) + '\n'), 0,
         null],
    ];
    for (const [name, address, status, refusal] of cases) {
        await t.test(name, async () => {
            const before = other.stats.requests;
            const r = await runAt(address());
            assert.equal(r.status, status);
            if (refusal) {
                assert.match(r.message, refusal);
                assert.equal(r.trace, '', 'nothing of it ran');
                assert.deepEqual(r.bridge, [], 'no Java calls');
                assert.equal(other.stats.requests, before, 'the other origin was not asked');
            } else {
                assert.match(r.trace, /^0\.000 music background5\.mp3 loop$/m);
            }
        });
    }
});

test('the page carries a Content-Security-Policy that allows only what it uses', async () => {
    const context = await h.browser.newContext();
    const page = await context.newPage();
    const violations = [];
    page.on('console', (m) => { if (/Content Security Policy/i.test(m.text())) violations.push(m.text()); });
    await page.goto(`${h.server.url}?start=MainScreen`);
    await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running', null, { timeout: 60000 });
    const policy = await page.evaluate(() =>
        document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content ?? '');
    const directives = new Map(policy.split(';').map((d) => d.trim().split(/\s+/)).filter((d) => d[0])
        .map(([name, ...values]) => [name, values]));
    assert.deepEqual(directives.get('default-src'), ["'self'"]);
    assert.deepEqual(directives.get('script-src'), ["'self'", "'wasm-unsafe-eval'"]);
    assert.deepEqual(directives.get('object-src'), ["'none'"]);
    for (const [name, values] of directives) {
        for (const v of values) {
            // Pictures may come from data and blob addresses (the icon placeholder, decoded pictures); nothing else may.
            const picture = name === 'img-src' && (v === 'data:' || v === 'blob:');
            assert.ok(picture || !/^'unsafe-(inline|eval)'$|^\*$|^(https?|data|blob):$/.test(v), `${name} allows ${v}`);
        }
    }
    // The browser holds the page to it: another origin cannot be fetched.
    const reached = await page.evaluate((url) => fetch(url).then(() => true, () => false), `${other.url}play.txt`);
    assert.equal(reached, false);
    assert.deepEqual(violations.filter((v) => !v.includes(other.url.replace(/\/$/, ''))), [], 'the page itself breaks none of it');
    await context.close();
});
