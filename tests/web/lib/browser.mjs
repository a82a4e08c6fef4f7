// Starting the system's Chromium headless for the browser tests.
//
// The browser is the one found on PATH (or named by CHROMIUM), never one a
// test tool downloads. WebGL must work without a GPU, so the GL goes through
// ANGLE on SwiftShader, Chromium's own CPU rasteriser: that also makes every
// machine draw the same pixels. --disable-gpu is left out on purpose: it
// would take WebGL away. Playwright passes --no-sandbox itself.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

export function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
            const candidate = path.join(dir, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch { /* not here */ }
        }
    }
    throw new Error('no Chromium on PATH (install the chromium package, or set CHROMIUM)');
}

export const chromiumFlags = [
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
];

export function launchBrowser(extraArgs = []) {
    return chromium.launch({
        executablePath: findChromium(),
        headless: true,
        args: [...chromiumFlags, ...extraArgs],
    });
}

// A page whose console errors, page errors and failed requests are
// collected, so a test can say there were none.
export async function watchedPage(context) {
    const page = await context.newPage();
    const problems = [];
    page.on('console', (msg) => {
        if (msg.type() === 'error') problems.push(`console: ${msg.text()}`);
    });
    page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
    page.on('requestfailed', (req) => problems.push(`request failed: ${req.url()} ${req.failure()?.errorText}`));
    return { page, problems };
}
