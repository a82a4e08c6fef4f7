// How far two pictures of the same size are apart, in two figures:
//  - mean: the mean absolute difference of the colour channels over the
//    whole picture (0..255);
//  - worst block: the largest mean over any 8 x 8 block of pixels of each
//    pixel's difference to its closest match within one pixel in the other
//    picture (both ways round).
// An edge drawn half a pixel off or filtered a little differently moves the
// mean a little and, having its match a pixel away, no block much; a missing,
// misplaced or discoloured sprite, or a wrong blend, has no such match and
// moves the blocks it covers a lot.
export const blockSize = 8;

const channelDiff = (a, i, b, j) =>
    (Math.abs(a[i] - b[j]) + Math.abs(a[i + 1] - b[j + 1]) + Math.abs(a[i + 2] - b[j + 2])) / 3;

// For every pixel of `a`, the difference to the closest pixel of `b` among
// the 3 x 3 around the same place.
function nearestMatch(a, b, width, height) {
    const out = new Float32Array(width * height);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const i = (y * width + x) * 4;
            let best = Infinity;
            for (let dy = -1; dy <= 1; ++dy) {
                const yy = y + dy;
                if (yy < 0 || yy >= height) continue;
                for (let dx = -1; dx <= 1; ++dx) {
                    const xx = x + dx;
                    if (xx < 0 || xx >= width) continue;
                    best = Math.min(best, channelDiff(a, i, b, (yy * width + xx) * 4));
                }
            }
            out[y * width + x] = best;
        }
    }
    return out;
}

export function comparePictures(a, b) {
    if (a.width !== b.width || a.height !== b.height) {
        throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
    }
    const { width, height } = a;
    let total = 0;
    for (let p = 0; p < width * height; ++p) total += channelDiff(a.data, p * 4, b.data, p * 4);

    const ab = nearestMatch(a.data, b.data, width, height);
    const ba = nearestMatch(b.data, a.data, width, height);
    const bw = Math.ceil(width / blockSize);
    const blockSum = new Float64Array(bw * Math.ceil(height / blockSize));
    const blockCount = new Float64Array(blockSum.length);
    const diff = Buffer.alloc(width * height * 4);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const p = y * width + x;
            const d = Math.max(ab[p], ba[p]);
            const block = Math.floor(y / blockSize) * bw + Math.floor(x / blockSize);
            blockSum[block] += d;
            blockCount[block] += 1;
            const v = Math.min(255, Math.round(d * 3));   // brighter than life, to be seen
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
