// How far two pictures of the same size are apart, in two figures:
//  - mean: the mean absolute difference of the colour channels over the
//    whole picture (0..255);
//  - worst block: the largest such mean over any 8 x 8 block of pixels.
// An edge drawn a pixel off or filtered a little differently moves the
// mean a little and no block much; a missing, misplaced or wrongly coloured
// sprite moves the blocks it covers a lot.
export const blockSize = 8;

export function comparePictures(a, b) {
    if (a.width !== b.width || a.height !== b.height) {
        throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
    }
    const { width, height } = a;
    const bw = Math.ceil(width / blockSize), bh = Math.ceil(height / blockSize);
    const blockSum = new Float64Array(bw * bh);
    const blockCount = new Float64Array(bw * bh);
    let total = 0;
    const diff = Buffer.alloc(width * height * 4);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const i = (y * width + x) * 4;
            const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
                      Math.abs(a.data[i + 2] - b.data[i + 2]);
            total += d;
            const block = Math.floor(y / blockSize) * bw + Math.floor(x / blockSize);
            blockSum[block] += d;
            blockCount[block] += 3;
            const v = Math.min(255, d);
            diff[i] = v; diff[i + 1] = v; diff[i + 2] = v; diff[i + 3] = 255;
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
    return { mean: total / (width * height * 3), worstBlock: worst, worstAt, diff: { width, height, data: diff } };
}
