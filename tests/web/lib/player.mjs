// Plays a script-host script on the page in real time, as a player would:
// its taps, touches and drags become touchscreen events, `back` the Escape
// key, and `wait` real waiting. Lines that only a script run knows (start,
// random, dump, screenshot, monkey, background, foreground) are passed over.
// Stops after `seconds` of play.
import { frame, sleep } from './touch.mjs';

export async function playInRealTime(page, touch, scriptText, seconds) {
    const until = Date.now() + seconds * 1000;
    const left = () => until - Date.now();
    for (const raw of scriptText.split('\n')) {
        if (left() <= 0) return;
        const line = raw.replace(/#.*/, '').trim();
        if (!line) continue;
        const [cmd, ...args] = line.split(/\s+/);
        const n = args.map(Number);
        const id = args.length > 2 ? n[2] : 0;
        switch (cmd) {
        case 'wait': await sleep(Math.min(n[0] * 1000, left())); break;
        case 'tap': await touch.tap(n[0], n[1]); await frame(); break;
        case 'down': await touch.start(id, n[0], n[1]); break;
        case 'move': await touch.move(id, n[0], n[1]); break;
        case 'up': await touch.move(id, n[0], n[1]); await touch.end(id); break;
        case 'drag': {
            const [x1, y1, x2, y2, s] = n;
            const steps = Math.max(1, args.length > 5 ? n[5] : Math.round(s * 60));
            await touch.start(0, x1, y1);
            const start = Date.now();
            for (let i = 1; i <= steps; ++i) {
                await touch.move(0, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
                const due = start + (s * 1000 * i) / steps - Date.now();
                if (due > 0) await sleep(due);
            }
            await touch.end(0);
            break;
        }
        case 'back': await page.keyboard.press('Escape'); break;
        default: break;
        }
    }
    if (left() > 0) await sleep(left());
}
