// How far two pictures of the same size are apart, where both are correct
// frames of the same moment drawn by different renderers (WebGL in the
// page, the software renderer natively).
//
// Two renderers never filter a scaled or turned picture alike: one samples
// a quarter texel further along, one rounds a blend the other way, one
// keeps a thin stroke a little sharper. Those differences live along edges
// and in the last bits of a channel, and they shift from machine to machine
// with the GPU emulation's code paths. What a real fault does is different:
// a sprite missing, moved, recoloured or blended the wrong way changes whole
// areas, or moves an edge by more than a pixel.
//
// So each picture is first softened a little (every pixel the mean of its
// 3 x 3 neighbourhood, which turns sub-pixel disagreements about an edge
// into small differences of slope), and then each pixel of one is measured
// against the range its 3 x 3 neighbourhood spans in the other, channel by
// channel: a value that lies between its neighbours' values there is what
// filtering the same edge a fraction of a pixel apart gives, and counts as
// no difference at all; only what lies outside counts, by how far. That is
// done both ways round and the larger taken. Two figures come out:
//  - mean: the mean of that difference over the whole picture (0..255);
//  - worst block: the largest mean over any 8 x 8 block.
// An edge moved by two pixels or more leaves a band the other picture has
// no neighbour for, a tint leaves a whole area outside every range, and
// a missing sprite or a wrong blend both, so they move the worst block far
// past anything correct frames give.
export const blockSize = 8;

// Each pixel the mean of its 3 x 3 neighbourhood (fewer at the borders).
export function soften(picture) {
    const { width, height, data } = picture;
    const out = new Float32Array(width * height * 3);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            let r = 0, g = 0, b = 0, n = 0;
            for (let yy = Math.max(0, y - 1); yy <= Math.min(height - 1, y + 1); ++yy) {
                for (let xx = Math.max(0, x - 1); xx <= Math.min(width - 1, x + 1); ++xx) {
                    const j = (yy * width + xx) * 4;
                    r += data[j];
                    g += data[j + 1];
                    b += data[j + 2];
                    ++n;
                }
            }
            const o = (y * width + x) * 3;
            out[o] = r / n;
            out[o + 1] = g / n;
            out[o + 2] = b / n;
        }
    }
    return out;
}

// For every pixel of `a`, how far its channels lie outside the range the
// 3 x 3 around the same place spans in `b` (mean over the three channels).
function outsideRange(a, b, width, height) {
    const out = new Float32Array(width * height);
    for (let y = 0; y < height; ++y) {
        const y0 = Math.max(0, y - 1), y1 = Math.min(height - 1, y + 1);
        for (let x = 0; x < width; ++x) {
            const x0 = Math.max(0, x - 1), x1 = Math.min(width - 1, x + 1);
            const i = (y * width + x) * 3;
            let d = 0;
            for (let c = 0; c < 3; ++c) {
                let lo = Infinity, hi = -Infinity;
                for (let yy = y0; yy <= y1; ++yy) {
                    for (let xx = x0; xx <= x1; ++xx) {
                        const v = b[(yy * width + xx) * 3 + c];
                        if (v < lo) lo = v;
                        if (v > hi) hi = v;
                    }
                }
                const v = a[i + c];
                d += v > hi ? v - hi : v < lo ? lo - v : 0;
            }
            out[y * width + x] = d / 3;
        }
    }
    return out;
}

export function comparePictures(a, b) {
    if (a.width !== b.width || a.height !== b.height) {
        throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
    }
    const { width, height } = a;
    const sa = soften(a), sb = soften(b);
    const ab = outsideRange(sa, sb, width, height);
    const ba = outsideRange(sb, sa, width, height);
    const bw = Math.ceil(width / blockSize);
    const blockSum = new Float64Array(bw * Math.ceil(height / blockSize));
    const blockCount = new Float64Array(blockSum.length);
    const diff = Buffer.alloc(width * height * 4);
    let total = 0;
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const p = y * width + x;
            const d = Math.max(ab[p], ba[p]);
            total += d;
            const block = Math.floor(y / blockSize) * bw + Math.floor(x / blockSize);
            blockSum[block] += d;
            blockCount[block] += 1;
            const v = Math.min(255, Math.round(d * 8)); // brighter than life, to be seen
            diff[p * 4] = diff[p * 4 + 1] = diff[p * 4 + 2] = v;
            diff[p * 4 + 3] = 255;
        }
    }
    let worst = 0, worstAt = [0, 0];
    for (let k = 0; k < blockSum.length; ++k) {
        const m = blockSum[k] / blockCount[k];
        if (m > worst) {
            worst = m;
            worstAt = [(k % bw) * blockSize, Math.floor(k / bw) * blockSize];
        }
    }
    return { mean: total / (width * height), worstBlock: worst, worstAt, diff: { width, height, data: diff } };
}
