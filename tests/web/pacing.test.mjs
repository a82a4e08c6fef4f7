// Frame pacing by the renderer's own counts (window.mellowpaw.gpu), not by
// times: a player tapping from the loading card through the title and the
// chooser into the spa on a 2x tablet never has a frame that sends the GPU
// more than the play's budget of pictures (one picture larger than the
// budget goes alone), though the switches bring many at once; and a
// transition's wedge fills the box it shows, not the whole screen under it.
// And the pictures of the screen a tap leads to are decoded while the tap
// plays out, then taken by that screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startHarness } from './lib/harness.mjs';
import { runScriptInPage } from './lib/page.mjs';
import { runNative } from './lib/scripts.mjs';
import { openPlay, walkToSpa } from './lib/play.mjs';
import { sleep, Touchscreen } from './lib/touch.mjs';

const BUDGET = 4 * 1024 * 1024; // host/web's kPlayUploadBudget

// The renderer's ring of drawn frames, oldest first.
const gpuFrames = (page) => page.evaluate(() => {
    const g = window.mellowpaw.gpu, out = [];
    for (let i = Math.max(0, g.count - g.size); i < g.count; ++i) {
        const k = i % g.size;
        out.push({ pictures: g.pictures[k], bytes: g.bytes[k], fill: g.fill[k], clipped: g.clipped[k] });
    }
    return out;
});

let h;
before(async () => { h = await startHarness(); });
after(async () => { await h?.close(); });

test('no frame of a player\'s switches sends more than the budget', async () => {
    const context = await h.browser.newContext({ viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2,
                                                 hasTouch: true, serviceWorkers: 'block' });
    try {
        const { page, problems } = await openPlay(context, `${h.server.url}?sw=0`);
        const touch = await Touchscreen.on(page);
        await walkToSpa(page, touch, { afterChooser: 1500 });
        await sleep(500);
        const frames = await gpuFrames(page);
        const pictures = frames.reduce((a, f) => a + f.pictures, 0);
        const bytes = frames.reduce((a, f) => a + f.bytes, 0);
        // Enough to matter: the switches bring well over a frame's budget.
        assert.ok(pictures >= 15 && bytes > 8 * BUDGET, `only ${pictures} pictures, ${bytes} bytes uploaded`);
        for (const f of frames) {
            assert.ok(f.bytes <= BUDGET || f.pictures <= 1,
                      `a frame sent ${f.pictures} pictures, ${(f.bytes / 1e6).toFixed(2)} MB at once`);
        }
        assert.deepEqual(problems, []);
    } finally {
        await context.close();
    }
});

test('a transition\'s wedge fills only the box it shows', async () => {
    const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
    try {
        const page = await context.newPage();
        // The title's button bounces for half a second, then the wedge sweeps
        // round in a second: here it is about a third of the way.
        const script = 'start MainScreen\nwait 2.5\ntap 522 125\nwait 0.8\nscreenshot wedge.png\n';
        const run = await runScriptInPage(page, h.server.url, h.addScript('wedge.txt', script));
        assert.equal(run.status, 0);
        const frames = await gpuFrames(page);
        const wedge = frames[frames.length - 1];
        const figures = `its triangles cover ${wedge.fill.toFixed(2)} screens, ${wedge.clipped.toFixed(2)} filled`;
        console.log(`the wedge's frame: ${figures}`);
        // Uncut, the chooser drawn into the target fills all of it (the two
        // figures differ by a hundredth); cut to the wedge's box, a third of it.
        assert.ok(wedge.fill > 3, figures);
        assert.ok(wedge.clipped < wedge.fill - 0.5, figures);
    } finally {
        await context.close();
    }
});

test('the chooser\'s pictures are decoded while Play squashes, and the chooser takes them all', async () => {
    const context = await h.browser.newContext({ viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2 });
    try {
        const page = await context.newPage();
        const counts = () => page.evaluate(() => ({ asked: Module.mpPictures.aheadAsked, taken: Module.mpPictures.aheadTaken }));
        // Play squashes for 0.6 s before the chooser is made: stopped half way.
        const tap = 'start MainScreen\nwait 2.5\ntap 522 125\n';
        const early = await runScriptInPage(page, h.server.url, h.addScript('ahead-early.txt', tap + 'wait 0.3\n'));
        assert.equal(early.status, 0);
        assert.doesNotMatch(early.trace, /scene LevelScreen/, 'stopped before the chooser');
        const during = await counts();
        // The three pages' backgrounds and their pictures.
        assert.ok(during.asked >= 10, `${during.asked} pictures decoded ahead`);
        assert.equal(during.taken, 0);

        const script = tap + 'wait 2\ndump\n';
        const [late, native] = await Promise.all([
            runScriptInPage(page, h.server.url, h.addScript('ahead-late.txt', script)), runNative(script)]);
        assert.equal(late.status, 0);
        assert.match(late.trace, /scene LevelScreen/);
        assert.ok(late.trace === native.out, 'the trace is the native one');
        const made = await counts();
        assert.deepEqual(made, { asked: during.asked, taken: during.asked }, 'the chooser took every one');
    } finally {
        await context.close();
    }
});
