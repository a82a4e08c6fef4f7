// Script-host scripts for the browser tests: reading the repository's
// playthroughs and running the native game on them.
//
// The playthroughs under tests/robust/playthroughs use one shorthand the
// script host does not know, "rub X1 Y1 X2 Y2 N": N moves, one a frame, back
// and forth between the two points, starting at the first. They are expanded
// here exactly as the missing-asset run expands them, queued random draws
// included, so both builds are fed the same plain script.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export function expandScript(text) {
    let out = '';
    let leading = true;
    for (const line of text.split('\n')) {
        const words = line.trim().split(/\s+/);
        const cmd = words[0];
        if (!cmd || cmd.startsWith('#')) continue;
        if (leading && cmd !== 'start' && cmd !== 'random') {
            // Queued draws make the cheers the same in every run.
            for (let i = 0; i < 60; ++i) out += `random ${(i * 7) % 10}\n`;
            leading = false;
        }
        if (cmd === 'rub') {
            const [, x1, y1, x2, y2, n] = words;
            for (let i = 0; i < Number(n); ++i) out += i % 2 ? `move ${x2} ${y2}\n` : `move ${x1} ${y1}\n`;
        } else {
            out += line + '\n';
        }
    }
    return out;
}

// A script from the repository, by its path from the source root, expanded.
export function loadScript(relative) {
    return expandScript(readFileSync(path.join(sourceDir, relative), 'utf8'));
}

// The native game binary the suite compares against: MP_BIN, else the test build's.
export function nativeBinary() {
    return process.env.MP_BIN || path.join(sourceDir, 'build/test/mellowpaw');
}

// Runs `mellowpaw --script -` on the script text; resolves to its status,
// standard output (the trace) and standard error.
export function runNative(script, extraArgs = [], cwd = undefined) {
    return new Promise((resolve, reject) => {
        const child = spawn(nativeBinary(), ['--script', '-', ...extraArgs], {
            cwd, stdio: ['pipe', 'pipe', 'pipe'],
            env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' },
        });
        let out = '', err = '';
        child.stdout.setEncoding('utf8').on('data', (d) => { out += d; });
        child.stderr.setEncoding('utf8').on('data', (d) => { err += d; });
        child.on('error', reject);
        child.on('close', (status) => resolve({ status, out, err }));
        child.stdin.end(script);
    });
}
