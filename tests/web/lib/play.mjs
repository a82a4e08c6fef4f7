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

// A player's way from the loading card through the title and the chooser to
// the spa, tapping each next button until its screen runs; `afterTitle` and
// `afterChooser` are pauses (ms) on those screens, for their transitions.
export async function walkToSpa(page, touch, { afterTitle = 0, afterChooser = 0 } = {}) {
    const scene = () => runningScene(page);
    await tapUntil(page, touch, 513, 74, async () => (await scene()) === 'MainScreen', 60000);
    if (afterTitle) await sleep(afterTitle);
    await tapUntil(page, touch, 522, 125, async () => (await scene()) === 'LevelScreen', 30000);
    if (afterChooser) await sleep(afterChooser);
    await tapUntil(page, touch, 583, 449, async () => (await scene()) === 'Spa_View', 30000);
}
