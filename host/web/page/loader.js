// The page around the game: checks that the browser can run it, downloads
// the font and the particle files while the program compiles, then starts
// main() while the pictures and sounds stream on in the order the game first
// needs them; each picture is decoded when the game asks for it (the game
// waits for it with its clock standing still) and goes to the GPU whole. It sizes the canvas to the device's pixels, turns touch
// (every finger its own), the mouse, Escape/Backspace, the back button and
// the page's visibility into the game's input, plays the game's sound with
// Web Audio, and shows a loading bar or a clear message.
//
// What tests and tools can read (window.mellowpaw):
//   state          'loading', 'running', 'ended' or 'failed'
//   density        the picture density the page loaded (1 or 2)
//   firstFrameMs   performance.now() when the first frame was drawn
//   gameTime       the game's own clock (s): it stands still while the game
//                  waits for pictures being decoded
//   waits          each such wait after the first frame (ms, from the first
//                  animation frame waited out to the next frame drawn)
//   perf           the game's own time per frame (update and draw, in ms) in
//                  a ring of perf.size frames: perf.own[i] (of which
//                  perf.update[i] was the update, the rest drawing), perf.calls[i]
//                  (the WebGL draw calls it made), perf.fill[i] (the pixels its
//                  triangles covered, in canvases' worth), perf.at[i] (when it
//                  ended, performance.now()), perf.scene[i] (index into
//                  perf.scenes, the screen class running); perf.count frames
//                  so far, the latest at (perf.count - 1) % perf.size
//   audio          {unlocked, state, music, effects}: whether the first gesture
//                  came, the audio context's state, the music playing (its
//                  path, or null), the effects live now
//   bridge         every Java call so far ({name, args}); each also arrives
//                  as a 'mellowpaw:bridge' event on window
//   trace          in play, the game's trace lines so far, without their times
//                  (screen, scene, particles, bridge, missing, ...)
//   script runs (?script=URL): the trace in <pre id="trace"> (also on the
//   console), scriptDone true and scriptStatus (0, or 2 after a bad line) at
//   the end, <html data-script-done="0|2">, and screenshots[FILE] a PNG data
//   address for each `screenshot FILE` line.
// Query: ?script=URL, ?speed=N (script frames per animation frame; default
// as many as fit), ?start=CLASS (play from that screen, as a script's start
// line), ?ads=preview, ?verbose=1, ?stats=1 (a script run's frame timings
// per screen on the console at its end, as --stats), ?sw=0 (no service worker).
'use strict';
(function () {
  const mp = (window.mellowpaw = window.mellowpaw || {});
  mp.state = 'loading';
  // performance.now() at each step of the start: listing, downloaded, decoded, main
  mp.timing = {};
  mp.bridge = [];
  mp.trace = [];
  mp.screenshots = mp.screenshots || {};
  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get('script');
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const barFill = document.querySelector('#bar > div');
  const message = document.getElementById('message');
  const tracePre = document.getElementById('trace');
  const again = document.getElementById('again');

  function fail(text) {
    mp.state = 'failed';
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // --- can this browser play? -------------------------------------------------------
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot play Mellowpaw Salon: it has no WebAssembly. Please open the game in a current browser.');
    return;
  }
  // Whether WebGL can be had, asked once the downloads are on their way:
  // the first WebGL context can take a good part of a second to make.
  function webglMissing() {
    const probe = document.createElement('canvas');
    return !(probe.getContext('webgl') || probe.getContext('experimental-webgl'));
  }

  // The service worker for offline play, registered once the game runs so its
  // own downloads do not slow the first start.
  // A new build's worker, found on this visit, waits until this page has
  // loaded everything it needs and is then told to take over, so this page
  // never mixes two builds' files and the next visit runs the new one.
  let workerRegistered = false;
  function registerServiceWorker() {
    if (workerRegistered || !('serviceWorker' in navigator) || params.get('sw') === '0' ||
        !/^https?:$/.test(location.protocol))
      return;
    workerRegistered = true;
    // Kept storage is not cleared when the device runs short, where the
    // browser grants it: the offline game stays.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    navigator.serviceWorker.register('sw.js').then((reg) => {
      const offer = (w) => {
        if (!w) return;
        if (w.state === 'installed') w.postMessage('take-over');
        else if (w.state === 'installing') w.addEventListener('statechange', () => offer(w));
      };
      offer(reg.waiting || reg.installing);
      reg.addEventListener('updatefound', () => offer(reg.installing));
    }).catch((e) => console.warn('no offline play: ' + e));
  }

  // --- the canvas at the device's pixels ----------------------------------------------
  if (scriptUrl) document.documentElement.classList.add('script');
  function fitCanvas() {
    if (scriptUrl) {
      canvas.width = 1024;   // as the native script host draws
      canvas.height = 768;
      return;
    }
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);

  // The picture set is chosen once, by the engine's own rule (from the real
  // pixels of the 4:3 picture letterboxed in the canvas), which the program
  // hands over as soon as it is compiled, before main().
  let density = 1;
  let programCompiled = null;
  const compiled = new Promise((resolve) => { programCompiled = resolve; });
  mp.density = density;

  // --- sound ----------------------------------------------------------------------------
  const audio = (function () {
    const a = {unlocked: false, buffers: new Map(), effects: new Map(), wanted: null, musicSrc: null};
    const Ctx = window.AudioContext || window.webkitAudioContext;
    let ctx = null;
    try { ctx = Ctx ? new Ctx() : null; } catch (e) { ctx = null; }
    let musicBus = null, fxBus = null;
    if (ctx) {
      musicBus = ctx.createGain();
      fxBus = ctx.createGain();
      musicBus.connect(ctx.destination);
      fxBus.connect(ctx.destination);
    }
    a.decode = function (path, bytes) {
      if (!ctx) return Promise.resolve();
      return new Promise((resolve) => {
        ctx.decodeAudioData(bytes, (buf) => {
          a.buffers.set(path, buf);
          if (a.wanted && a.wanted.path === path) startMusic();
          resolve();
        }, () => { console.warn('cannot decode ' + path); resolve(); });
      });
    };
    function startMusic() {
      if (!ctx || !a.unlocked || !a.wanted) return;
      const buf = a.buffers.get(a.wanted.path);
      if (!buf) return;   // it starts when its decoding ends
      if (a.musicSrc) { a.musicSrc.onended = null; try { a.musicSrc.stop(); } catch (e) {} }
      const src = ctx.createBufferSource();
      src.buffer = buf;
      src.loop = a.wanted.loop;
      src.connect(musicBus);
      src.start();
      a.musicSrc = src;
    }
    // The first touch, click or key lets the sound out (browsers allow it
    // only then): the music asked for starts now.
    a.unlock = function () {
      if (!ctx) return;
      if (ctx.state !== 'running' && !document.hidden) ctx.resume().catch(() => {});
      if (a.unlocked) return;
      a.unlocked = true;
      startMusic();
    };
    a.music = function (path, loop) {
      if (a.musicSrc && a.wanted && a.wanted.path !== path) {
        a.musicSrc.onended = null;
        try { a.musicSrc.stop(); } catch (e) {}
        a.musicSrc = null;
      }
      a.wanted = {path: path, loop: loop};
      startMusic();
    };
    a.stopMusic = function () {
      a.wanted = null;
      if (a.musicSrc) { try { a.musicSrc.stop(); } catch (e) {} a.musicSrc = null; }
    };
    a.volume = function (music, v) {
      if (ctx) (music ? musicBus : fxBus).gain.value = v;
    };
    function startEffect(id, e) {
      const src = ctx.createBufferSource();
      src.buffer = e.buf;
      src.loop = e.loop;
      src.playbackRate.value = e.rate;
      let out = src;
      const g = ctx.createGain();
      g.gain.value = e.gain;
      src.connect(g);
      out = g;
      if (e.pan && ctx.createStereoPanner) {
        const p = ctx.createStereoPanner();
        p.pan.value = e.pan;
        g.connect(p);
        out = p;
      }
      out.connect(fxBus);
      src.onended = () => { if (e.src === src) a.effects.delete(id); };
      e.src = src;
      e.startedAt = ctx.currentTime;
      e.paused = false;
      src.start(0, e.offset);
    }
    // Effects asked for before the first gesture are dropped, silently.
    a.play = function (id, path, loop, rate, pan, gain) {
      if (!ctx || !a.unlocked) return;
      const buf = a.buffers.get(path);
      if (!buf) return;
      const e = {buf: buf, loop: loop, rate: rate, pan: pan, gain: gain, offset: 0, src: null, startedAt: 0, paused: false};
      a.effects.set(id, e);
      startEffect(id, e);
    };
    function halt(e) {
      if (!e.src) return;
      const src = e.src;
      e.src = null;
      try { src.stop(); } catch (x) {}
    }
    // 0 pause, 1 resume, 2 stop, 3 stop all
    a.control = function (id, what) {
      if (what === 3) {
        a.effects.forEach(halt);
        a.effects.clear();
        return;
      }
      const e = a.effects.get(id);
      if (!e) return;
      if (what === 0 && !e.paused) {
        const played = (ctx.currentTime - e.startedAt) * e.rate + e.offset;
        const d = e.buf.duration;
        halt(e);
        e.paused = true;
        e.offset = e.loop ? played % d : played;
        if (!e.loop && e.offset >= d) a.effects.delete(id);
      } else if (what === 1 && e.paused) {
        startEffect(id, e);
      } else if (what === 2) {
        halt(e);
        a.effects.delete(id);
      }
    };
    a.sounding = function (id) {
      const e = a.effects.get(id);
      return !!e && !e.paused;
    };
    a.hidden = function (hidden) {
      if (!ctx) return;
      if (hidden) ctx.suspend().catch(() => {});
      else if (a.unlocked) ctx.resume().catch(() => {});
    };
    Object.defineProperty(mp, 'audio', {get: () => ({unlocked: a.unlocked, state: ctx ? ctx.state : 'none',
                                                     music: a.musicSrc ? a.wanted.path : null, effects: a.effects.size})});
    return a;
  })();

  // --- the font's vertical metrics, as SDL_ttf reads them ----------------------------------
  function fontMetrics(buf) {
    const v = new DataView(buf);
    const tables = v.getUint16(4);
    const find = (tag) => {
      for (let i = 0; i < tables; ++i) {
        const at = 12 + i * 16;
        if (String.fromCharCode(v.getUint8(at), v.getUint8(at + 1), v.getUint8(at + 2), v.getUint8(at + 3)) === tag)
          return v.getUint32(at + 8);
      }
      return -1;
    };
    const head = find('head'), hhea = find('hhea');
    if (head < 0 || hhea < 0) return null;
    return {unitsPerEm: v.getUint16(head + 18), ascender: v.getInt16(hhea + 4),
            descender: v.getInt16(hhea + 6), lineGap: v.getInt16(hhea + 8)};
  }

  // --- pictures, decoded when the game asks for them ------------------------------------------
  // The game asks for a picture when a screen makes it (engine/assets/web/
  // WebImageCodec.cpp): it learns its size at once, from the file's header,
  // and the page decodes the bytes into an image bitmap as soon as they are
  // in. The game waits meanwhile (it reads `pending`); the WebGL renderer then
  // hands the bitmap to the GPU whole and it is let go at once, so no
  // picture's pixels stay in the page or pass through the program. What the
  // page keeps is the files' bytes, to decode a picture again when the GPU
  // context is lost.
  // The most a picture may have, as the engine's limits (engine/base/Image.h):
  // a header that claims more is never decoded.
  const kMaxPictureSide = 16384, kMaxPicturePixels = 4096 * 3072;
  const pictures = (function () {
    const DECODING = 0, DECODED = 1, USED = 2, FAILED = 3;
    const files = new Map();     // path in the program's file system -> bytes
    const tickets = new Map();   // id -> {what, bytes, info, state, bitmap, started, ahead}
    let nextId = 1;
    // asked, decoded: pictures so far; askedEnd: where in its pack the
    // furthest picture asked for ends (0 while none is, or when one is
    // outside the picture pack): what the first screen waits for.
    // aheadAsked, aheadTaken: pictures decoded ahead of need so far, and
    // those of them a screen took.
    const p = {pending: 0, asked: 0, decoded: 0, askedEnd: 0, aheadAsked: 0, aheadTaken: 0};
    let askedElsewhere = false;

    // Width, height and opacity from a PNG's or a WebP's header; null for
    // anything else. A lossless WebP says whether any pixel is see-through;
    // a PNG is taken as see-through (drawing it so is never wrong).
    function header(b) {
      if (b.length >= 26 && b[0] === 0x89 && b[1] === 0x50 && b[2] === 0x4e && b[3] === 0x47) {
        const be = (at) => ((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]) >>> 0;
        return {width: be(16), height: be(20), opaque: false, type: 'image/png'};
      }
      const tag = (at) => String.fromCharCode(b[at], b[at + 1], b[at + 2], b[at + 3]);
      if (b.length < 30 || tag(0) !== 'RIFF' || tag(8) !== 'WEBP') return null;
      const le = (at, n) => { let v = 0; for (let i = n - 1; i >= 0; --i) v = v * 256 + b[at + i]; return v; };
      const chunk = tag(12);
      if (chunk === 'VP8L' && b[20] === 0x2f) {
        const v = le(21, 4);
        return {width: (v & 0x3fff) + 1, height: ((v >>> 14) & 0x3fff) + 1, opaque: ((v >>> 28) & 1) === 0, type: 'image/webp'};
      }
      if (chunk === 'VP8X') return {width: le(24, 3) + 1, height: le(27, 3) + 1, opaque: (b[20] & 0x10) === 0, type: 'image/webp'};
      if (chunk === 'VP8 ') return {width: le(26, 2) & 0x3fff, height: le(28, 2) & 0x3fff, opaque: true, type: 'image/webp'};
      return null;
    }
    const sizeAllowed = (info) => info.width > 0 && info.height > 0 && info.width <= kMaxPictureSide &&
                                  info.height <= kMaxPictureSide && info.width * info.height <= kMaxPicturePixels;

    // `pending` counts the pictures being decoded that a screen shows: one
    // decoded ahead of need (`ahead`) is not waited for until one does.
    function settle(t, state) {
      if (t.state === DECODING && state !== DECODING && !t.ahead) --p.pending;
      t.state = state;
    }
    function decode(id, t) {
      t.started = true;
      if (t.state !== DECODING && !t.ahead) ++p.pending;
      t.state = DECODING;
      const info = t.info;
      const file = t.path ? files.get(t.path) : null;
      if (file && !file.bytes) {
        // Its bytes are still on their way: decoded when they are in.
        file.waiting.push(id);
        return;
      }
      const bytes = file ? file.bytes : t.bytes;
      if (file) {
        // The game made its sprites at the size the listing gives: bytes
        // whose own header says otherwise (a listing of another build, a
        // damaged pack) are never decoded, so they are never drawn at a size
        // their texture does not have, nor decoded at a size never checked.
        const own = header(bytes);
        const seeThrough = own && info.opaque && !own.opaque;
        if (!own || own.width !== info.width || own.height !== info.height || seeThrough) {
          const says = own ? 'says ' + own.width + ' x ' + own.height + ' pixels' + (seeThrough ? ', see-through' : '')
                           : 'is neither a PNG nor a WebP';
          console.warn('picture ' + t.what + ' is not used: its file ' + says + ', not the ' + info.width + ' x ' +
                       info.height + (info.opaque ? ' opaque' : '') + ' pixels the listing gives');
          settle(t, FAILED);
          return;
        }
        info.type = own.type;
      }
      createImageBitmap(new Blob([bytes], {type: info.type}), {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
        .then((bmp) => {
          if (tickets.get(id) !== t || t.state !== DECODING) { bmp.close(); return; }
          if (bmp.width !== info.width || bmp.height !== info.height) {
            // Never handed on at a size its texture does not have.
            console.warn('picture ' + t.what + ' is not used: it decoded to ' + bmp.width + ' x ' + bmp.height +
                         ' pixels, not the ' + info.width + ' x ' + info.height + ' its header says');
            bmp.close();
            settle(t, FAILED);
            return;
          }
          t.bitmap = bmp;
          if (t.counted) ++p.decoded;
          settle(t, DECODED);
          if (mp.state === 'loading') showProgress();
        }, (e) => {
          if (tickets.get(id) !== t) return;
          console.warn('cannot decode picture ' + t.what + ' (' + (e && e.message ? e.message : e) + ')');
          settle(t, FAILED);
        });
    }
    function ticket(what, bytes, known) {
      const info = known || (bytes && header(bytes));
      if (!info) {
        console.warn('cannot decode picture ' + what + ': it is neither a PNG nor a WebP');
        return null;
      }
      if (!sizeAllowed(info))
        console.warn('picture ' + what + ' is not decoded: ' + (known ? 'the listing' : 'its file') + ' says ' +
                     info.width + ' x ' + info.height + ' pixels, beyond ' + kMaxPictureSide + ' a side or ' +
                     kMaxPicturePixels + ' in all');
      const id = nextId++;
      tickets.set(id, {what: what, path: known ? what : null, bytes: known ? null : bytes, info: info, state: FAILED,
                       bitmap: null, started: false, ahead: false, counted: false});
      return {id: id, width: info.width, height: info.height, opaque: info.opaque};
    }

    // The pixels of the bitmaps decoded and not yet handed to the GPU (bytes).
    p.heldBytes = () => {
      let n = 0;
      for (const t of tickets.values()) if (t.bitmap) n += t.info.width * t.info.height * 4;
      return n;
    };
    // A picture of the listing, its size known before its bytes are in.
    // `end`: where its bytes end in the picture pack of this density (0
    // when it travels in another pack).
    p.expect = (path, width, height, opaque, end) => {
      if (!files.has(path))
        files.set(path, {bytes: null, info: {width: width, height: height, opaque: !!opaque}, waiting: [], end: end});
    };
    // Its bytes, in: whoever waits for it is decoded now.
    p.add = (path, bytes) => {
      const file = files.get(path);
      if (!file) {
        files.set(path, {bytes: bytes, info: null, waiting: []});
        return;
      }
      file.bytes = bytes;
      const waiting = file.waiting;
      file.waiting = [];
      for (const id of waiting) {
        const t = tickets.get(id);
        if (t && t.state === DECODING) { settle(t, FAILED); decode(id, t); }
      }
    };
    p.has = (path) => files.has(path);
    p.open = (path) => {
      const file = files.get(path);
      if (!file) return null;
      // Known from the listing, or from the bytes' own header.
      return file.info ? ticket(path, null, Object.assign({}, file.info)) : ticket(path, file.bytes);
    };
    p.openBytes = (bytes) => ticket('embedded in a particle file', bytes);
    // The loading bar counts the pictures a screen asked for: one decoded
    // ahead of need is counted once a screen asks for it.
    function reach(t) {
      const file = t.path ? files.get(t.path) : null;
      if (file && file.end) p.askedEnd = Math.max(p.askedEnd, file.end);
      else if (file && !file.bytes) askedElsewhere = true;
      if (askedElsewhere) p.askedEnd = 0;
    }
    function count(t, on) {
      if (t.counted === on) return;
      t.counted = on;
      p.asked += on ? 1 : -1;
      if (t.state === DECODED || t.state === USED) p.decoded += on ? 1 : -1;
      if (on) {
        reach(t);
        return;
      }
      p.askedEnd = 0;
      askedElsewhere = false;
      for (const u of tickets.values()) if (u.counted) reach(u);
    }
    p.start = (id) => {
      const t = tickets.get(id);
      if (!t || t.started || !sizeAllowed(t.info)) return;
      count(t, true);
      decode(id, t);
    };
    p.state = (id) => { const t = tickets.get(id); return t ? t.state : FAILED; };
    // Decoded ahead of need, or now needed by a screen (which then waits
    // for it if it is still being decoded).
    p.ahead = (id, ahead) => {
      const t = tickets.get(id);
      if (!t || t.ahead === ahead) return;
      if (t.state === DECODING) p.pending += ahead ? -1 : 1;
      t.ahead = ahead;
      if (t.started) count(t, !ahead);
      if (ahead) ++p.aheadAsked;
      else ++p.aheadTaken;
    };
    // A picture whose bitmap went to a GPU since lost, decoded again.
    p.reload = (id) => { const t = tickets.get(id); if (t && t.state === USED) decode(id, t); };
    p.close = (id) => {
      const t = tickets.get(id);
      if (!t) return;
      settle(t, FAILED);
      if (t.bitmap) t.bitmap.close();
      tickets.delete(id);
    };
    // Into the texture bound in `gl`: 2 when it went up now, 4 when it went
    // up before, 0 while it is decoded, 1 without a context, 3 when it cannot be.
    p.upload = (id, gl) => {
      const t = tickets.get(id);
      if (!t) return FAILED;
      if (t.state === USED) return 4;
      if (t.state !== DECODED) return t.state;
      if (!gl) return 1;
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, t.bitmap);
      t.bitmap.close();
      t.bitmap = null;
      t.state = USED;
      return 2;
    };
    return p;
  })();

  // --- downloading -------------------------------------------------------------------------------
  const files = [];            // [path in the program's file system, bytes]
  const fonts = {};
  let scriptText = null;
  // The loading bar: most of it for the bytes in, the rest for the first
  // screen's pictures decoded, so it does not stand full while they are.
  // The bytes counted are those of the pack's first part until the first
  // screen asks for its pictures, then only up to the last of those, so
  // the bar is full when the first frame comes.
  let totalBytes = 1, doneBytes = 0, pictureBytes = 0;
  let picturePack = null;   // the pack of pictures of this page's density
  function showProgress() {
    const decoding = pictures.asked ? pictures.decoded / pictures.asked : 0;
    const bytes = pictures.askedEnd ? pictureBytes / pictures.askedEnd : doneBytes / totalBytes;
    const pct = Math.min(100, Math.round(85 * Math.min(1, bytes) + 15 * Math.min(1, decoding)));
    barFill.style.width = pct + '%';
    loading.setAttribute('aria-valuenow', String(pct));
  }
  function progress(bytes, ofPictures) {
    doneBytes += bytes;
    if (ofPictures) pictureBytes += bytes;
    showProgress();
  }

  // One pack of assets, its files handled as soon as their bytes are in,
  // so decoding runs while the rest downloads. The pack is kept in the
  // offline cache on the way.
  // A pack's response: a kept copy (any build's cache will do, as the name
  // holds the content's hash), else the network's, kept on the way.
  async function openPack(pack, cache) {
    let res = window.caches ? await caches.match(pack.file).catch(() => undefined) : undefined;
    if (!res) {
      res = await fetch(pack.file);
      if (!res.ok) throw new Error(pack.file + ': ' + res.status);
      if (cache) cache.put(pack.file, res.clone()).catch(() => {});
    }
    return res;
  }

  // The pack of the density this screen wants, or, when the network cannot
  // give it (offline), the other density's pack if an earlier visit kept it:
  // the engine draws either at the right size.
  async function densityPack(listing, cache) {
    await compiled;
    density = Module._mp_picture_density(canvas.width, canvas.height) === 2 ? 2 : 1;
    const name = (d) => (d === 2 ? '2x' : '1x');
    const pack = listing.packs[name(density)];
    const other = listing.packs[name(3 - density)];
    const kept = () => (window.caches ? caches.match(other.file).catch(() => undefined) : undefined);
    if (navigator.onLine === false && !(window.caches && await caches.match(pack.file).catch(() => undefined))) {
      const res = await kept();
      if (res) return {density: 3 - density, pack: other, res: res};
    }
    try {
      return {density: density, pack: pack, res: await openPack(pack, cache)};
    } catch (e) {
      const res = await kept();
      if (!res) throw e;
      return {density: 3 - density, pack: other, res: res};
    }
  }

  // A pack's files, each handed on as soon as its bytes are in; `atFirst`
  // runs once the pack's first part (what the first frames need) is in.
  async function readPack(pack, res, onFile, atFirst) {
    const first = pack.first || pack.size;
    if (!pack.size) { atFirst(); return; }
    const buf = new Uint8Array(pack.size);
    // A response without a stream (some caches give one) comes whole.
    const reader = res.body ? res.body.getReader() : null;
    let whole = reader ? null : new Uint8Array(await res.arrayBuffer());
    let got = 0, next = 0, firstIn = false;
    for (;;) {
      const {done, value} = reader ? await reader.read() : {done: !whole, value: whole};
      whole = null;
      if (done) break;
      if (got + value.length > buf.length) throw new Error(pack.file + ' is larger than the build says');
      buf.set(value, got);
      got += value.length;
      progress(value.length, pack === picturePack);
      for (; next < pack.files.length && pack.files[next][1] + pack.files[next][2] <= got; ++next) {
        const [name, at, size] = pack.files[next];
        onFile(name, buf.subarray(at, at + size));
      }
      if (!firstIn && got >= first) { firstIn = true; atFirst(); }
    }
    if (got !== pack.size) throw new Error(pack.file + ' is shorter than the build says');
    if (!firstIn) atFirst();
  }

  // What main() needs before it runs: the particle files (a screen reads
  // them whole when it is made) and, for a script, every sound (the script
  // host reads each one's length). Pictures never: the game waits for each
  // when it needs it; and in play the sounds play once they are in.
  const neededFile = (name) => name.endsWith('.plist') || (scriptUrl && !name.endsWith('.png'));

  // Every file of a pack is in the program's file system from the start, so
  // the engine finds it before its bytes are in: a picture's entry only says
  // it is there (the page knows its size from the listing), as does a
  // sound's in play.
  function announce(pack) {
    for (const f of pack.files) {
      const [name] = f;
      const path = '/assets/' + name;   // NAME or 2x/NAME, where the engine looks
      if (name.endsWith('.png')) {
        files.push([path, new Uint8Array(0)]);
        if (f.length >= 6) pictures.expect(path, f[3], f[4], f[5], pack === picturePack ? f[1] + f[2] : 0);
      } else if (!neededFile(name)) {
        files.push([path, new Uint8Array(0)]);
      }
    }
  }

  function loadAsset(name, bytes) {
    const path = '/assets/' + name;
    // A picture's bytes stay with the page, decoded when the game asks for
    // the picture (and they may be WebP under the PNG's name).
    if (name.endsWith('.png')) {
      pictures.add(path, bytes);
      return Promise.resolve();
    }
    if (neededFile(name)) files.push([path, bytes]);
    if (!name.endsWith('.mp3') && !name.endsWith('.wav')) return Promise.resolve();
    // An undecodable sound is as good as missing: the program plays silence.
    return audio.decode(path, bytes.slice().buffer).catch(() => console.warn('cannot decode ' + name));
  }

  async function loadFont(file) {
    const res = await fetch(file);
    if (!res.ok) throw new Error('the font: ' + res.status);
    const buf = await res.arrayBuffer();
    const face = new FontFace('Liberation Sans', buf);
    document.fonts.add(await face.load());
    fonts['Liberation Sans'] = fontMetrics(buf);
  }

  // ?script= runs only a script of this site (no other origin, no data:
  // or blob: address, so no link can make the game play itself for another
  // page), and only up to kScriptLimit bytes: scripts are short text.
  const kScriptLimit = 1024 * 1024;
  class Refused extends Error {}
  function scriptAddress() {
    let url = null;
    try { url = new URL(scriptUrl, location.href); } catch (e) { url = null; }
    if (!url || url.origin !== location.origin || !/^https?:$/.test(url.protocol))
      throw new Refused('The script ' + scriptUrl + ' was not run: a script must come from this site.');
    return url.href;
  }
  async function loadScript(address) {
    const res = await fetch(address, {cache: 'no-cache'});
    if (!res.ok) throw new Refused('The script ' + scriptUrl + ' could not be read (' + res.status + ').');
    const tooLarge = () => new Refused('The script ' + scriptUrl + ' was not run: it is larger than ' +
                                       (kScriptLimit >> 20) + ' MB, the most a script may be.');
    if (Number(res.headers.get('Content-Length')) > kScriptLimit) throw tooLarge();
    const reader = res.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      if (size > kScriptLimit) {
        reader.cancel().catch(() => {});
        throw tooLarge();
      }
      parts.push(value);
    }
    scriptText = await new Blob(parts).text();
  }

  // The offline cache this page may write to: its own build's, named in its
  // listing, when that cache is there or no build's cache is (a first visit,
  // whose worker then fills the same cache). A page of an old build whose
  // cache a new worker has deleted writes nothing, so the old cache never
  // comes back.
  async function ownCache(name) {
    try {
      if (!window.caches) return null;
      const names = await caches.keys();
      if (!names.includes(name) && names.some((n) => n.startsWith('mellowpaw-'))) return null;
      return await caches.open(name);
    } catch (e) {
      return null;   // no storage here (a private window, a full disk)
    }
  }

  let showIcon = () => {};
  async function loadEverything() {
    // A script that will not be run stops everything before any download.
    const script = scriptUrl ? scriptAddress() : null;
    const listing = await (await fetch('assets.json', {cache: 'no-cache'})).json();
    mp.timing.listing = performance.now();
    startProgram(listing);
    // The font (and a script) come beside the program; without its font the
    // game still plays, its few labels empty.
    const jobs = [loadFont(listing.font).catch((e) => console.warn('no font: ' + e.message))];
    if (script) {
      const reading = loadScript(script);
      reading.catch(() => {});   // said when the start is awaited
      jobs.push(reading);
    }
    if (webglMissing())
      throw new Refused('This browser cannot play Mellowpaw Salon: WebGL is missing or switched off. ' +
                        'Please turn on hardware acceleration or open the game in a current browser.');
    // The icon once the game shows: it is not worth a moment of the start.
    const icon = (listing.icons || []).find((f) => f.startsWith('icon_192.png'));
    if (icon) {
      showIcon = () => {
        document.querySelector('link[rel=icon]').href = icon;
        const touch = document.createElement('link');
        touch.rel = 'apple-touch-icon';
        touch.href = icon;
        document.head.appendChild(touch);
      };
      if (mp.state === 'running') showIcon();
    }
    const cache = await ownCache(listing.cache);
    const common = listing.packs.common;
    // This density's pack first: its first part is what the loading card
    // and the title draw. The sounds' pack comes once that is in (a script,
    // which reads every sound before it starts, asks for it at once).
    const sized = await densityPack(listing, cache);
    mp.density = sized.density;
    picturePack = sized.pack;
    announce(common);
    announce(sized.pack);
    const needed = [common, sized.pack].flatMap((pack) => pack.files.filter((f) => neededFile(f[0])));
    totalBytes = (sized.pack.first || sized.pack.size) + needed.filter((f) => common.files.includes(f))
                                                                .reduce((n, f) => n + f[2], 0) || 1;
    let left = needed.length;
    let neededIn = null;
    const allNeeded = new Promise((resolve) => { neededIn = resolve; if (!left) resolve(); });
    const sounds = [];
    const onFile = (name, bytes) => {
      sounds.push(loadAsset(name, bytes));
      if (neededFile(name) && --left === 0) neededIn();
    };
    let startCommon = null;
    const commonAsked = new Promise((resolve) => { startCommon = resolve; });
    if (scriptUrl) startCommon();
    const commonRead = commonAsked.then(async () => {
      if (!common.size) return;
      await readPack(common, await openPack(common, cache), onFile, () => {});
    });
    const streamed = Promise.all([readPack(sized.pack, sized.res, onFile, startCommon), commonRead.then(() => undefined)]);
    streamed.then(() => { mp.timing.downloaded = performance.now(); }, () => {});
    // A pack that fails before main() fails the start; one that fails later
    // stops the game with the same message.
    await Promise.race([Promise.all([allNeeded, ...jobs]), streamed.then(() => new Promise(() => {}))]);
    if (scriptUrl) await Promise.all(sounds);   // as the script host hears them
    mp.timing.loaded = performance.now();
    streamed.catch((e) => { if (mp.state !== 'failed') fail('The game could not be loaded (' + e.message + '). Please check the connection and reload.'); });
  }

  const ready = loadEverything();
  ready.catch((e) => {
    fail(e instanceof Refused ? e.message
                              : 'The game could not be loaded (' + e.message + '). Please check the connection and reload.');
    // A script run ends there, as the command line does when it cannot read its script.
    if (scriptUrl) {
      console.error('mellowpaw: ' + e.message);
      scriptFinished(2);
      mp.state = 'failed';
    }
  });

  // --- the program ----------------------------------------------------------------------
  const perfSize = 36000;
  mp.perf = {size: perfSize, count: 0, own: new Float64Array(perfSize), update: new Float64Array(perfSize),
             at: new Float64Array(perfSize), calls: new Uint16Array(perfSize), fill: new Float32Array(perfSize),
             scene: new Int16Array(perfSize), scenes: []};

  // Each wait for pictures after the first frame, in ms from its first frame
  // waited out to the frame drawn after it.
  mp.waits = [];
  let waitFrom = 0;
  // The game's own clock, in seconds: it stands still while the game waits.
  Object.defineProperty(mp, 'gameTime', {get: () => {
    try { return Module._mp_game_time(); } catch (e) { return 0; }   // not yet running
  }});

  const Module = (window.Module = {
    canvas: canvas,
    mpParams: {script: scriptUrl, start: params.get('start'), ads: params.get('ads'), speed: params.get('speed'),
               verbose: params.get('verbose'), stats: params.get('stats')},
    mpPictures: pictures,
    mpFonts: fonts,
    mpAudio: audio,
    print: (t) => console.log(t),
    // The engine's log: its information lines are not warnings.
    printErr: (t) => (/^[ID]\//.test(t) ? console.log(t) : console.warn(t)),
    preRun: [function () {
      programCompiled();
      Module.addRunDependency('mellowpaw-assets');
      ready.then(() => {
        mp.timing.main = performance.now();
        const FS = Module.FS;
        FS.mkdir('/assets');
        FS.mkdir('/assets/2x');
        for (const [path, bytes] of files) FS.writeFile(path, bytes);
        files.length = 0;
        if (scriptText !== null) FS.writeFile('/script.txt', scriptText);
        Module.removeRunDependency('mellowpaw-assets');
      }, () => {});   // said above
    }],
    onAbort: (what) => fail('The game stopped unexpectedly' + (what ? ' (' + what + ')' : '') +
                            '. Please reload the page.'),
    // A frame the game waited out for pictures still being decoded.
    mpWait: function () {
      if (!waitFrom) waitFrom = performance.now();
    },
    mpFrame: function (ownMs, updateMs, scene, drawCalls, filled) {
      const p = mp.perf;
      const i = p.count % p.size;
      if (waitFrom) {
        // From the first frame waited out to this one, drawn (after the
        // first frame: waiting for the first screen is the loading).
        if (p.count > 0) mp.waits.push(performance.now() - waitFrom);
        waitFrom = 0;
      }
      p.fill[i] = filled / Math.max(1, canvas.width * canvas.height);
      p.own[i] = ownMs;
      p.update[i] = updateMs;
      p.calls[i] = drawCalls;
      p.at[i] = performance.now();
      p.scene[i] = scene;
      if (p.count++ === 0) {
        mp.firstFrameMs = p.at[i];
        mp.state = 'running';
        loading.hidden = true;
        if (!turn.hidden) visibility();   // upright from the start: the game waits
        setTimeout(registerServiceWorker, 0);
        showIcon();
      }
    },
    mpScene: (index, name) => { mp.perf.scenes[index] = name; },
    mpPlayTrace: (line) => { mp.trace.push(line); },
    mpTrace: function (text) {
      tracePre.appendChild(document.createTextNode(text));
      const lines = text.split('\n');
      if (lines[lines.length - 1] === '') lines.pop();   // the chunk's last newline
      for (const line of lines) console.log(line);
    },
    mpScriptError: (line) => console.error(line),
    mpScriptDone: (status) => scriptFinished(status),
    mpFail: fail,
    // The title's back key ended the game: a big picture button (a child
    // need not read) starts it again here, as a relaunched app would.
    mpEnded: () => {
      mp.state = 'ended';
      mouseDown = false;
      again.hidden = false;
    },
  });

  // A script run shows its progress once the program runs (no first touch).
  if (scriptUrl) ready.then(() => { loading.hidden = true; mp.state = 'running'; registerServiceWorker(); });

  window.addEventListener('mellowpaw:bridge', (e) => mp.bridge.push(e.detail));

  function scriptFinished(status) {
    mp.scriptStatus = status;
    mp.scriptDone = true;
    mp.state = 'ended';
    loading.hidden = true;
    document.documentElement.dataset.scriptDone = String(status);
    window.dispatchEvent(new CustomEvent('mellowpaw:scriptdone', {detail: {status: status}}));
  }

  // The program, by the names the listing gives it (they hold its hash).
  function startProgram(listing) {
    Module.locateFile = (file) => (file === 'mellowpaw.wasm' ? listing.wasm : file);
    const program = document.createElement('script');
    program.src = listing.program;
    program.onerror = () => fail('The game could not be loaded. Please check the connection and reload.');
    document.body.appendChild(program);
  }

  // --- input ----------------------------------------------------------------------------
  const running = () => mp.state === 'running' && typeof Module._mp_touch === 'function';
  function canvasPoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [(clientX - r.left) * canvas.width / r.width, (clientY - r.top) * canvas.height / r.height];
  }

  // Android's back button walks the history: one entry of our own is kept
  // above the page, so a back press stays here and becomes the back key. It
  // is made at the first gesture (browsers skip, on back, entries made
  // before any) and made again after each back the game took, so the next
  // back stays here too; after the back that ended the game it is not, and
  // one more back leaves the page.
  let guarded = false;
  function guard() {
    if (guarded || scriptUrl) return;
    history.pushState({mellowpaw: true}, '');
    guarded = true;
  }
  function gesture() {
    audio.unlock();
    guard();
  }
  window.addEventListener('popstate', () => {
    guarded = false;
    if (running() && Module._mp_back()) guard();
  });

  again.querySelector('button').addEventListener('click', (e) => {
    e.preventDefault();
    if (mp.state !== 'ended') return;
    gesture();
    again.hidden = true;
    mp.state = 'running';
    if (!Module._mp_restart()) fail('The game could not start again. Please reload the page.');
  });

  const kFingerBase = 100;   // touch ids above the mouse's, as on the desktop
  // In a tablet's browser the first touch asks for the whole screen, turned
  // to landscape where the browser allows that (an installed app has both).
  let askedFullScreen = false;
  function fullScreen() {
    if (askedFullScreen || scriptUrl) return;
    askedFullScreen = true;
    const root = document.documentElement;
    if (!document.fullscreenEnabled || document.fullscreenElement || !root.requestFullscreen ||
        window.matchMedia('(display-mode: fullscreen)').matches)
      return;
    root.requestFullscreen({navigationUI: 'hide'}).then(() => {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(() => {});   // refused, or no lock here: the game plays as it is
  }

  function onTouch(phase) {
    return (e) => {
      e.preventDefault();
      if (phase === 0 || phase === 2) gesture();
      if (phase === 2) fullScreen();   // a touch's end is what browsers count as a gesture
      if (!running()) return;
      for (const t of e.changedTouches) {
        const [x, y] = canvasPoint(t.clientX, t.clientY);
        Module._mp_touch(phase, kFingerBase + (t.identifier & 0xffff), x, y);
      }
    };
  }
  canvas.addEventListener('touchstart', onTouch(0), {passive: false});
  canvas.addEventListener('touchmove', onTouch(1), {passive: false});
  canvas.addEventListener('touchend', onTouch(2), {passive: false});
  canvas.addEventListener('touchcancel', onTouch(3), {passive: false});

  let mouseDown = false;
  canvas.addEventListener('mousedown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    gesture();
    canvas.focus({preventScroll: true});
    if (!running()) return;
    mouseDown = true;
    const [x, y] = canvasPoint(e.clientX, e.clientY);
    Module._mp_touch(0, 0, x, y);
  });
  window.addEventListener('mousemove', (e) => {
    if (!mouseDown || !running()) return;
    const [x, y] = canvasPoint(e.clientX, e.clientY);
    Module._mp_touch(1, 0, x, y);
  });
  window.addEventListener('mouseup', (e) => {
    if (e.button !== 0 || !mouseDown) return;
    mouseDown = false;
    if (!running()) return;
    const [x, y] = canvasPoint(e.clientX, e.clientY);
    Module._mp_touch(2, 0, x, y);
  });

  window.addEventListener('keydown', (e) => {
    gesture();
    if (e.key === 'Escape' || e.key === 'Backspace') e.preventDefault();
  });
  window.addEventListener('keyup', (e) => {
    if ((e.key === 'Escape' || e.key === 'Backspace') && running()) {
      e.preventDefault();
      Module._mp_back();
    }
  });

  // A lost WebGL context takes every uploaded picture with it: the browser
  // gives it back only when asked to here, and the renderer then asks for
  // every picture again (the game waits for them, where it was).
  canvas.addEventListener('webglcontextlost', (e) => e.preventDefault());

  // No page scroll, pinch zoom, selection or long-press menu.
  const stop = (e) => e.preventDefault();
  document.addEventListener('touchmove', stop, {passive: false});
  document.addEventListener('gesturestart', stop);
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);
  document.addEventListener('dblclick', stop);
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, {passive: false});

  // A touch screen held upright shows the 4:3 game as a narrow strip: a
  // picture of a tablet turning (no words) covers it until the device is
  // turned, and the game waits in the background meanwhile.
  const upright = window.matchMedia('(orientation: portrait) and (any-pointer: coarse)');
  const turn = document.getElementById('turn');
  function turnHint() {
    const on = upright.matches && !scriptUrl;
    if (turn.hidden === !on) return;
    turn.hidden = !on;
    visibility();
  }
  upright.addEventListener('change', turnHint);

  // Hidden, left or held upright: the game goes to the background (and its
  // sound stops).
  let left = false;
  function visibility() {
    const visible = !document.hidden && !left && turn.hidden;
    audio.hidden(!visible);
    if (running()) Module._mp_visible(visible ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => visibility());
  window.addEventListener('pagehide', () => { left = true; visibility(); });
  window.addEventListener('pageshow', () => { left = false; visibility(); });
  turnHint();
})();
