// Faults the picture comparison exists to catch, each made for real: the
// native game draws the same moment with one thing wrong, from a folder of
// altered assets given with --assets (looked in before the generated ones)
// or from a script that changes what the particles draw next. Compared with
// the page's correct frame, every one must be refused.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { decodePNG, encodePNG } from './png.mjs';
import { nativeBinary } from './scripts.mjs';

// The generated assets the native game draws with.
export const assetsDir = process.env.MP_ASSETS || path.join(path.dirname(nativeBinary()), 'assets');

const readPicture = (name) => decodePNG(readFileSync(path.join(assetsDir, name)));

// The picture with its RGB multiplied by `factor` (alpha kept).
function tinted(p, factor) {
    const data = Buffer.from(p.data);
    for (let i = 0; i < data.length; i += 4) {
        for (let c = 0; c < 3; ++c) data[i + c] = Math.min(255, Math.round(data[i + c] * factor));
    }
    return { ...p, data };
}

// Nothing to see, at the same size (so nothing else moves).
const cleared = (p) => ({ ...p, data: Buffer.alloc(p.data.length) });

// The picture's content `dx` pixels to the right. Sprites are anchored at
// their centre, so the canvas grows by 2 dx on both sides and the content
// sits dx further right in it: on the screen the drawing moves by exactly dx
// design units (the pictures compared are at one pixel a unit).
function shifted(p, dx) {
    const width = p.width + 4 * dx, data = Buffer.alloc(width * p.height * 4);
    for (let y = 0; y < p.height; ++y) {
        p.data.copy(data, (y * width + 3 * dx) * 4, y * p.width * 4, (y + 1) * p.width * 4);
    }
    return { width, height: p.height, data };
}

// The table: which moment, what is wrong, and how it is made.
//  - pictures: altered copies of generated pictures, by name;
//  - files: other altered files, by name, as text;
//  - script: the moment's script changed.
export const faults = [
    {
        name: 'a sprite missing (the chooser\'s home button)',
        moment: '3-chooser',
        pictures: { 'home_button.png': (p) => cleared(p) },
    },
    {
        name: 'a sprite moved by 2 design units (the chooser\'s previous-page arrow)',
        moment: '3-chooser',
        pictures: { 'level_screen_previous_button.png': (p) => shifted(p, 2) },
    },
    {
        name: 'a tint 10 % off (the nails card on the chooser)',
        moment: '3-chooser',
        pictures: { 'level_screen_3rd_part_manicure_view.png': (p) => tinted(p, 0.9) },
    },
    {
        name: 'additive blending drawn as normal (the nail file\'s sparkle)',
        moment: '6-nail-art',
        files: {
            'Nail_effect.plist': (text) => text.replace(
                /(<key>blendFuncDestination<\/key>\s*<integer>)1(<\/integer>)/, '$1771$2'),
        },
    },
    {
        // Every particle system takes its seed from how many were made before
        // it: a round trip from the chooser to the title and back on the way
        // to the spa makes a few more (the title's own and its buttons'), and
        // the spa's finishing flowers fly other ways.
        name: 'particles from another seed (the spa\'s finishing burst)',
        moment: '5-spa',
        script: (text) => text.replace(/^tap 583 449\b.*$/m, 'tap 45 599\nwait 2\ntap 522 125\nwait 2\n$&'),
    },
];

// Writes the fault's altered files into `dir`; returns the arguments that
// make the native game use them.
export function prepareFault(fault, dir) {
    mkdirSync(dir, { recursive: true });
    let changed = 0;
    for (const [name, alter] of Object.entries(fault.pictures || {})) {
        writeFileSync(path.join(dir, name), encodePNG(alter(readPicture(name))));
        ++changed;
    }
    for (const [name, alter] of Object.entries(fault.files || {})) {
        const before = readFileSync(path.join(assetsDir, name), 'utf8');
        const after = alter(before);
        if (after === before) throw new Error(`the fault "${fault.name}" changed nothing in ${name}`);
        writeFileSync(path.join(dir, name), after);
        ++changed;
    }
    return changed ? ['--assets', dir] : [];
}
