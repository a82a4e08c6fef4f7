// Playing the page in real time, as a player does (no script).
import { watchedPage } from './browser.mjs';
import { sleep } from './touch.mjs';

// Opens the page and waits for its first frame.
export async function openPlay(context, url, { timeout = 60000 } = {}) {
    const { page, problems } = await watchedPage(context);
    await page.goto(url);
    await page.waitForFunction(() => window.mellowpaw && window.mellowpaw.state === 'running', null, { timeout });
    return { page, problems };
}

// The screen class running now, from the page's frame counters.
export function runningScene(page) {
    return page.evaluate(() => {
        const p = window.mellowpaw.perf;
        if (!p.count) return null;
        return p.scenes[p.scene[(p.count - 1) % p.size]] ?? null;
    });
}

// Taps (x, y) until done() holds, a second apart, for at most `timeout` ms:
// the game's buttons come in their own time.
export async function tapUntil(page, touch, x, y, done, timeout) {
    const until = Date.now() + timeout;
    for (;;) {
        await touch.tap(x, y);
        const deadline = Math.min(until, Date.now() + 1000);
        while (Date.now() < deadline) {
            if (await done()) return;
            await sleep(100);
        }
        if (Date.now() >= until) throw new Error(`a tap at (${x}, ${y}) did not do it in ${timeout} ms`);
    }
}

// Waits until the Java calls since the `from`th include `names` in this order.
export async function waitForBridge(page, from, names, timeout = 15000) {
    await page.waitForFunction(([m, wanted]) => {
        const calls = window.mellowpaw.bridge.slice(m).map((c) => c.name);
        let at = 0;
        for (const c of calls) if (c === wanted[at]) at += 1;
        return at === wanted.length;
    }, [from, names], { timeout });
}
