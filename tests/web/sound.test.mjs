// The looping sounds as the browser page decodes them: Chromium's
// decodeAudioData on an AudioContext (as loader.js does; here at 44.1 kHz,
// the loops' own rate, whatever the machine's sound device) must give each
// loop without the encoder's delay or padding, so its end runs into its
// start without a click or a gap of silence.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { launchBrowser } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { sourceDir } from './lib/scripts.mjs';

const assetsDir = process.env.MP_ASSETS || path.join(sourceDir, 'build/test/assets');
const binDir = process.env.MP_BIN ? path.dirname(process.env.MP_BIN) : path.join(sourceDir, 'build/test');

// The generator says which sounds loop: `assetgen --sound-classes`.
function loops() {
    const out = execFileSync(path.join(binDir, 'assetgen'), ['--sound-classes'], { encoding: 'utf8' });
    return out.split('\n').map((l) => l.split('\t')).filter((f) => f[1] === 'loop' || f[1] === 'music').map((f) => f[0]);
}

test('every loop decodes in the browser without a click or a gap at its seam', async () => {
    const names = loops();
    assert.ok(names.length >= 9, `only ${names.length} loops listed`);
    const server = await serve({ '/': assetsDir });
    const browser = await launchBrowser(['--autoplay-policy=no-user-gesture-required']);
    try {
        const page = await browser.newPage();
        await page.goto(server.url + 'shower.mp3');
        const results = await page.evaluate(async (files) => {
            const ctx = new AudioContext({ sampleRate: 44100 });
            const out = [];
            for (const name of files) {
                const bytes = await (await fetch('/' + encodeURIComponent(name))).arrayBuffer();
                const buf = await ctx.decodeAudioData(bytes);
                const x = buf.getChannelData(0);
                const steps = new Float64Array(x.length - 1);
                for (let i = 0; i + 1 < x.length; ++i) steps[i] = Math.abs(x[i + 1] - x[i]);
                steps.sort();
                const rms = (from, n) => {
                    let s = 0;
                    for (let i = from; i < from + n; ++i) s += x[i] * x[i];
                    return Math.sqrt(s / n);
                };
                const edge = Math.round(0.02 * buf.sampleRate);
                out.push({
                    name, seconds: buf.duration, seam: Math.abs(x[0] - x[x.length - 1]),
                    big: steps[Math.floor(steps.length * 0.999)],
                    head: rms(0, edge), tail: rms(x.length - edge, edge), whole: rms(0, x.length),
                });
            }
            return out;
        }, names);
        for (const r of results) {
            assert.ok(r.seconds > 1, `${r.name}: ${r.seconds} s`);
            assert.ok(r.seam <= r.big, `${r.name}: a step of ${r.seam} across the seam, its own big steps are ${r.big}`);
            // Encoder delay or padding left in would be silence at an end.
            assert.ok(r.head > 0.03 * r.whole, `${r.name}: silent start (${r.head} against ${r.whole})`);
            assert.ok(r.tail > 0.03 * r.whole, `${r.name}: silent end (${r.tail} against ${r.whole})`);
        }
    } finally {
        await browser.close();
        await server.close();
    }
});
