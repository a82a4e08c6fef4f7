// What every browser test starts from: the browser build served on
// 127.0.0.1, a folder of scripts served beside it, and headless Chromium.
import { mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser } from './browser.mjs';
import { serve } from './server.mjs';
import { sourceDir } from './scripts.mjs';

// The built page (scripts/web.sh --build writes it to build/web).
export const webDir = process.env.MP_WEB_DIR || path.join(sourceDir, 'build/web');
// Where tests leave pictures to look at when they fail (and the
// measurements their figures).
export const outDir = process.env.MP_WEB_OUT || path.join(sourceDir, 'build/test/web');

export const scriptPrefix = '/__scripts/';

// `site` serves another folder than the built page; `plain` serves it as the
// simplest static servers do, `hold` holds back part of a file (lib/server.mjs).
export async function startHarness({ browserArgs = [], site = webDir, plain = false, hold = null } = {}) {
    try {
        statSync(path.join(webDir, 'index.html'));
    } catch {
        throw new Error(`no browser build in ${webDir} (run ./scripts/web.sh --build, or set MP_WEB_DIR)`);
    }
    mkdirSync(outDir, { recursive: true });
    const scriptsDir = mkdtempSync(path.join(os.tmpdir(), 'mellowpaw-web-'));
    const server = await serve({ '/': site, [scriptPrefix]: scriptsDir }, { plain, hold });
    const browser = await launchBrowser(browserArgs);
    return {
        server,
        browser,
        // Puts a script where the page can fetch it; returns its URL path.
        addScript(name, text) {
            writeFileSync(path.join(scriptsDir, name), text);
            return scriptPrefix + name;
        },
        async close() {
            await browser.close();
            await server.close();
            rmSync(scriptsDir, { recursive: true, force: true });
        },
    };
}

// Runs tasks at most `limit` at a time, in order of the list.
export async function inBatches(items, limit, task) {
    const results = new Array(items.length);
    let next = 0;
    const worker = async () => {
        while (next < items.length) {
            const i = next++;
            results[i] = await task(items[i], i);
        }
    };
    await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
    return results;
}
