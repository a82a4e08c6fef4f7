// A touchscreen and a mouse on the page, aimed in design units.
//
// The touches go in through the DevTools protocol (Input.dispatchTouchEvent),
// so the page sees what a real touchscreen sends: touchstart, touchmove and
// touchend events, one changed finger each, with every finger still down in
// `touches`. Design points (1024 x 768, origin bottom left) become page
// points through the 4:3 picture letterboxed in the canvas's box.

export async function designToPage(page) {
    const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / 1024, box.height / 768);
    const left = box.left + (box.width - 1024 * scale) / 2;
    const top = box.top + (box.height - 768 * scale) / 2;
    return (x, y) => ({ x: left + x * scale, y: top + (768 - y) * scale });
}

export const frame = () => new Promise((r) => setTimeout(r, 1000 / 60));
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class Touchscreen {
    constructor(cdp, toPage) {
        this.cdp = cdp;
        this.toPage = toPage;
        this.down = new Map();   // finger id -> page point
    }

    static async on(page) {
        const cdp = await page.context().newCDPSession(page);
        return new Touchscreen(cdp, await designToPage(page));
    }

    points() {
        return [...this.down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
    }

    async send(type, points) {
        await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    }

    async start(id, x, y) {
        this.down.set(id, this.toPage(x, y));
        await this.send('touchStart', this.points());
    }

    async move(id, x, y) {
        this.down.set(id, this.toPage(x, y));
        await this.send('touchMove', this.points());
    }

    // Lifts one finger; the others stay down.
    async end(id) {
        const p = this.down.get(id);
        this.down.delete(id);
        await this.send('touchEnd', [{ id, x: p.x, y: p.y }]);
    }

    async tap(x, y, id = 0) {
        await this.start(id, x, y);
        await frame();
        await this.end(id);
    }
}
