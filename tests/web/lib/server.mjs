// A static web server on 127.0.0.1 and a free port, for the browser build.
//
// It serves the way a production static host does: gzip for everything that
// shrinks with it, when the browser accepts it, and it counts the bytes it
// sends, so the download size is measured as served. Each file has an ETag
// and a request that has it already gets 304 Not Modified, as from any
// production host. With `plain` it serves
// as the simplest static servers do (Python's http.server): no Cache-Control
// and no gzip, only the file's date as Last-Modified, and 304 Not Modified to
// a request that already has a copy of that date, so the browser keeps files
// for as long as its own rules of thumb say. With `cors` any page may read
// what it serves (Access-Control-Allow-Origin: *). Extra folders can be
// mounted under their own prefix (the test scripts, for instance). close()
// drops every open connection at once: the network is really gone. With
// `hold(pathname)` returning { after, release }, that file is sent
// uncompressed up to byte `after`, and the rest once `release` resolves: a
// slow stretch of a download, on purpose.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.mp3': 'audio/mpeg',
    '.wav': 'audio/wav',
    '.ogg': 'audio/ogg',
    '.ttf': 'font/ttf',
    '.woff': 'font/woff',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
    '.plist': 'application/xml',
};
// Already compressed: gzip would only cost time.
const stored = new Set(['.png', '.jpg', '.mp3', '.ogg', '.woff', '.woff2']);

export function contentType(file) {
    return types[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

export function gzipWorthIt(file) {
    return !stored.has(path.extname(file).toLowerCase());
}

// mounts: { '/': dir, '/__scripts/': otherDir, ... }; the longest prefix wins.
export function serve(mounts, { plain = false, cors = false, hold = null } = {}) {
    const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
    const sockets = new Set();
    const gzipCache = new Map();
    const stats = { requests: 0, bytes: 0, byPath: new Map() };

    const server = createServer((req, res) => {
        stats.requests += 1;
        const url = new URL(req.url, 'http://127.0.0.1');
        let pathname = decodeURIComponent(url.pathname);
        const prefix = prefixes.find((p) => pathname.startsWith(p));
        if (!prefix || pathname.includes('..')) {
            res.writeHead(404).end();
            return;
        }
        let file = path.join(mounts[prefix], pathname.slice(prefix.length));
        let info;
        try {
            info = statSync(file);
            if (info.isDirectory()) {
                file = path.join(file, 'index.html');
                info = statSync(file);
            }
        } catch {
            res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
            return;
        }
        const headers = { 'Content-Type': contentType(file), 'Cache-Control': 'no-cache' };
        if (cors) headers['Access-Control-Allow-Origin'] = '*';
        const count = (n) => {
            stats.bytes += n;
            stats.byPath.set(pathname, (stats.byPath.get(pathname) || 0) + n);
        };
        if (!plain) {
            headers.ETag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
            if (req.headers['if-none-match'] === headers.ETag) {
                res.writeHead(304, { ETag: headers.ETag, 'Cache-Control': 'no-cache' }).end();
                return;
            }
        }
        if (plain) {
            delete headers['Cache-Control'];
            const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
            headers['Last-Modified'] = modified.toUTCString();
            const since = Date.parse(req.headers['if-modified-since'] || '');
            if (Number.isFinite(since) && since >= modified.getTime()) {
                res.writeHead(304, { 'Last-Modified': headers['Last-Modified'] }).end();
                return;
            }
        }
        const held = hold && req.method !== 'HEAD' ? hold(pathname) : null;
        if (held) {
            const body = readFileSync(file);
            const after = Math.max(0, Math.min(body.length, held.after));
            res.writeHead(200, { ...headers, 'Content-Length': body.length });
            res.write(body.subarray(0, after));
            count(after);
            held.release.then(() => {
                count(body.length - after);
                res.end(body.subarray(after));
            });
            return;
        }
        if (!plain && gzipWorthIt(file) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
            const key = `${file}:${info.mtimeMs}:${info.size}`;
            let body = gzipCache.get(key);
            if (!body) {
                body = gzipSync(readFileSync(file), { level: 9 });
                gzipCache.set(key, body);
            }
            res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length });
            count(body.length);
            res.end(req.method === 'HEAD' ? undefined : body);
            return;
        }
        res.writeHead(200, { ...headers, 'Content-Length': info.size });
        count(info.size);
        if (req.method === 'HEAD') res.end();
        else createReadStream(file).pipe(res);
    });
    server.on('connection', (s) => {
        sockets.add(s);
        s.on('close', () => sockets.delete(s));
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            resolve({
                url: `http://127.0.0.1:${port}/`,
                port,
                stats,
                close: () => new Promise((done) => {
                    server.close(() => done());
                    for (const s of sockets) s.destroy();
                }),
            });
        });
    });
}
