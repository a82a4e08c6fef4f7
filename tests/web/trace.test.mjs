// Same trace: a script played in the page gives, byte for byte, the trace the
// native script host gives for the same script, scene dumps included. One
// playthrough per activity (every pipe set and every dish), and the shell
// from start-up.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { inBatches, startHarness } from './lib/harness.mjs';
import { runScriptInPage } from './lib/page.mjs';
import { loadScript, runNative } from './lib/scripts.mjs';

const plays = [
    ['the shell from start-up', 'tests/web/scripts/shell.txt'],
    ['the facial spa', 'tests/robust/playthroughs/spa.txt'],
    ['the bath and the hair drying', 'tests/robust/playthroughs/bath.txt'],
    ['the hand washing and the nail art', 'tests/robust/playthroughs/manicure.txt'],
    ['the dress-up', 'tests/robust/playthroughs/dressup.txt'],
    ['the pipe puzzle, set 1', 'tests/robust/playthroughs/pipes_set1.txt'],
    ['the pipe puzzle, set 2', 'tests/robust/playthroughs/pipes_set2.txt'],
    ['the pipe puzzle, set 3', 'tests/robust/playthroughs/pipes_set3.txt'],
    ['the pipe puzzle, set 4', 'tests/robust/playthroughs/pipes_set4.txt'],
    ['the pipe puzzle, set 5', 'tests/robust/playthroughs/pipes_set5.txt'],
    ['the restaurant: a pizza', 'tests/robust/playthroughs/restaurant_pizza.txt'],
    ['the restaurant: a cup cake', 'tests/robust/playthroughs/restaurant_cupcake.txt'],
    ['the restaurant: a juice', 'tests/robust/playthroughs/restaurant_juice.txt'],
];

// The first line where two traces part, with a little context around it.
function firstDifference(browser, native) {
    const a = browser.split('\n'), b = native.split('\n');
    for (let i = 0; i < Math.max(a.length, b.length); ++i) {
        if (a[i] !== b[i]) {
            const from = Math.max(0, i - 3);
            return `line ${i + 1}:\n  browser: ${JSON.stringify(a[i])}\n  native:  ${JSON.stringify(b[i])}\n` +
                   `before it:\n${b.slice(from, i).map((l) => '  ' + l).join('\n')}`;
        }
    }
    return 'the same lines, but not the same bytes';
}

let h;
const results = new Map();
before(async () => {
    h = await startHarness();
    // Every play ends with the scene tree, so the layout is compared too.
    const runs = plays.map(([, file], i) => {
        const script = loadScript(file) + 'dump\n';
        return { file, script, url: h.addScript(`play${i}.txt`, script) };
    });
    await inBatches(runs, 2, async (run) => {
        const context = await h.browser.newContext({ viewport: { width: 1024, height: 768 } });
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        const started = Date.now();
        const [browser, native] = await Promise.all([
            runScriptInPage(page, h.server.url, run.url).catch((e) => ({ failed: e.message })),
            runNative(run.script),
        ]);
        console.log(`${run.file}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
        await context.close();
        results.set(run.file, { browser, native, errors });
    });
});
after(async () => { await h?.close(); });

for (const [name, file] of plays) {
    test(`${name}: the page's trace is the native trace`, () => {
        const { browser, native, errors } = results.get(file);
        assert.equal(native.status, 0, `the native run failed: ${native.err}`);
        assert.match(native.out, / (dump|quit)\n/, 'the native run reached its end');
        assert.ok(!browser.failed, `the page's run did not end: ${browser.failed}; ${errors.join('; ')}`);
        assert.deepEqual(errors, [], 'no page errors');
        assert.equal(browser.status, native.status, 'the same exit status');
        assert.ok(browser.trace === native.out, firstDifference(browser.trace, native.out));
    });
}
