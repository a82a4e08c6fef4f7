// PNG in and out for comparing pictures, with node's own zlib: 8-bit grey,
// grey+alpha, RGB and RGBA, not interlaced (what Chromium and the native
// script host write). Pictures are { width, height, data: RGBA bytes }.
import { deflateSync, inflateSync } from 'node:zlib';

const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
const channelsOf = { 0: 1, 2: 3, 4: 2, 6: 4 };

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export function decodePNG(buffer) {
    if (!signature.equals(buffer.subarray(0, 8))) throw new Error('not a PNG');
    let offset = 8, header = null;
    const chunks = [];
    while (offset + 8 <= buffer.length) {
        const length = buffer.readUInt32BE(offset);
        const type = buffer.toString('latin1', offset + 4, offset + 8);
        const body = buffer.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            header = {
                width: body.readUInt32BE(0), height: body.readUInt32BE(4),
                depth: body[8], colour: body[9], interlace: body[12],
            };
        } else if (type === 'IDAT') {
            chunks.push(body);
        } else if (type === 'IEND') {
            break;
        }
        offset += 12 + length;
    }
    if (!header) throw new Error('PNG without a header');
    const { width, height, depth, colour, interlace } = header;
    const channels = channelsOf[colour];
    if (depth !== 8 || !channels || interlace) {
        throw new Error(`PNG kind not handled: depth ${depth}, colour type ${colour}, interlace ${interlace}`);
    }
    const raw = inflateSync(Buffer.concat(chunks));
    const stride = width * channels;
    if (raw.length < height * (stride + 1)) throw new Error('PNG data too short');
    const rows = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = y * stride;
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? rows[out + i - channels] : 0;
            const up = y > 0 ? rows[out - stride + i] : 0;
            const upLeft = y > 0 && i >= channels ? rows[out - stride + i - channels] : 0;
            let v = line[i];
            if (filter === 1) v += left;
            else if (filter === 2) v += up;
            else if (filter === 3) v += (left + up) >> 1;
            else if (filter === 4) v += paeth(left, up, upLeft);
            else if (filter !== 0) throw new Error(`PNG filter ${filter}`);
            rows[out + i] = v & 255;
        }
    }
    const data = Buffer.alloc(width * height * 4);
    for (let p = 0; p < width * height; ++p) {
        const s = p * channels, d = p * 4;
        if (channels >= 3) {
            data[d] = rows[s]; data[d + 1] = rows[s + 1]; data[d + 2] = rows[s + 2];
            data[d + 3] = channels === 4 ? rows[s + 3] : 255;
        } else {
            data[d] = data[d + 1] = data[d + 2] = rows[s];
            data[d + 3] = channels === 2 ? rows[s + 1] : 255;
        }
    }
    return { width, height, data };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});
function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
}

// RGBA, filter 0 on every row: for pictures the tests write out to be looked at.
export function encodePNG({ width, height, data }) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8; header[9] = 6;
    const raw = Buffer.alloc(height * (width * 4 + 1));
    for (let y = 0; y < height; ++y) {
        data.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
    }
    return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}
