// The page around the game: checks that the browser can run it, downloads
// and decodes every picture, sound and the font while the program compiles,
// then starts main(). It sizes the canvas to the device's pixels, turns touch
// (every finger its own), the mouse, Escape/Backspace, the back button and
// the page's visibility into the game's input, plays the game's sound with
// Web Audio, and shows a loading bar or a clear message.
//
// What tests and tools can read (window.mellowpaw):
//   state          'loading', 'running', 'ended' or 'failed'
//   density        the picture density the page loaded (1 or 2)
//   firstFrameMs   performance.now() when the first frame was drawn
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
  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) {
    fail('This browser cannot play Mellowpaw Salon: WebGL is missing or switched off. ' +
         'Please turn on hardware acceleration or open the game in a current browser.');
    return;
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

  // --- downloading and decoding -------------------------------------------------------------
  const images = {files: new Map(), embedded: new Map()};
  const files = [];            // [path in the program's file system, bytes]
  const fonts = {};
  let scriptText = null;
  // The loading bar: half for the bytes in, half for the files decoded, so
  // it does not stand full while the pictures are still being decoded.
  let totalBytes = 1, doneBytes = 0, totalFiles = 1, doneFiles = 0;
  function progress(bytes, decoded) {
    doneBytes += bytes;
    doneFiles += decoded;
    const pct = Math.min(100, Math.round(50 * doneBytes / totalBytes + 50 * doneFiles / totalFiles));
    barFill.style.width = pct + '%';
    loading.setAttribute('aria-valuenow', String(pct));
  }

  // FNV-1a of the bytes and their count, as engine/assets/web/WebImageCodec.cpp files them.
  function embeddedKey(bytes) {
    let h = 0x811c9dc5;
    for (let i = 0; i < bytes.length; ++i) {
      h ^= bytes[i];
      h = Math.imul(h, 16777619) >>> 0;
    }
    return h.toString(16).padStart(8, '0') + '-' + bytes.length;
  }

  async function inflate(bytes, format) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream(format));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // Pictures become straight RGBA pixels in workers (decoder.js), off the
  // page's thread. The program then only copies them when a screen asks for
  // a picture. They start once the listing has named the decoder.
  const pixelWorkers = [];
  const pending = new Map();
  let nextJob = 0;
  function startDecoders(url) {
    if (typeof Worker !== 'function' || typeof OffscreenCanvas !== 'function' || !url) return;
    try {
      const n = Math.max(1, Math.min(8, navigator.hardwareConcurrency || 2));
      for (let i = 0; i < n; ++i) {
        const w = new Worker(url);
        w.onmessage = (e) => {
          const job = pending.get(e.data.id);
          pending.delete(e.data.id);
          if (e.data.error) job.reject(new Error(e.data.error));
          else job.resolve({width: e.data.w, height: e.data.h, data: new Uint8Array(e.data.data)});
        };
        pixelWorkers.push(w);
      }
    } catch (e) {
      pixelWorkers.length = 0;
    }
  }

  // The same on the page's own thread, where workers cannot draw.
  let pageCanvas = null;
  async function pixelsHere(bytes) {
    const webp = bytes[0] === 0x52 && bytes[1] === 0x49 && bytes[8] === 0x57 && bytes[9] === 0x45;
    const bmp = await createImageBitmap(new Blob([bytes], {type: webp ? 'image/webp' : 'image/png'}),
                                        {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    pageCanvas = pageCanvas || document.createElement('canvas');
    pageCanvas.width = bmp.width;
    pageCanvas.height = bmp.height;
    const g = pageCanvas.getContext('2d', {willReadFrequently: true});
    g.drawImage(bmp, 0, 0);
    const width = bmp.width, height = bmp.height;
    bmp.close();
    return {width: width, height: height, data: g.getImageData(0, 0, width, height).data};
  }

  function decodePixels(bytes) {
    if (!pixelWorkers.length) return pixelsHere(bytes);
    const id = nextJob++;
    const copy = bytes.slice();   // its own buffer, handed over whole
    return new Promise((resolve, reject) => {
      pending.set(id, {resolve: resolve, reject: reject});
      pixelWorkers[id % pixelWorkers.length].postMessage({id: id, bytes: copy}, [copy.buffer]);
    });
  }

  // A particle file's embedded picture, decoded now: the program asks for it
  // by its bytes later, when it can no longer wait for a decoder.
  async function embeddedPictures(text) {
    // Editors write it as <string> or as <data>.
    const re = /<key>\s*textureImageData\s*<\/key>\s*<(string|data)>([^<]*)<\/\1>/g;
    let m;
    while ((m = re.exec(text))) {
      try {
        const raw = Uint8Array.from(atob(m[2].replace(/\s+/g, '')), (c) => c.charCodeAt(0));
        let png = raw;
        if (!(raw[0] === 0x89 && raw[1] === 0x50)) {
          if (typeof DecompressionStream !== 'function') continue;
          png = await inflate(raw, raw[0] === 0x1f && raw[1] === 0x8b ? 'gzip' : 'deflate');
        }
        const key = embeddedKey(png);
        if (!images.embedded.has(key)) images.embedded.set(key, await decodePixels(png));
      } catch (e) {
        // A broken picture stays broken: the program shows its placeholder.
      }
    }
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

  async function readPack(pack, res, jobs) {
    if (!pack.size) return;
    const buf = new Uint8Array(pack.size);
    // A response without a stream (some caches give one) comes whole.
    const reader = res.body ? res.body.getReader() : null;
    let whole = reader ? null : new Uint8Array(await res.arrayBuffer());
    let got = 0, next = 0;
    for (;;) {
      const {done, value} = reader ? await reader.read() : {done: !whole, value: whole};
      whole = null;
      if (done) break;
      if (got + value.length > buf.length) throw new Error(pack.file + ' is larger than the build says');
      buf.set(value, got);
      got += value.length;
      progress(value.length, 0);
      for (; next < pack.files.length && pack.files[next][1] + pack.files[next][2] <= got; ++next) {
        const [name, at, size] = pack.files[next];
        jobs.push(loadAsset(name, buf.subarray(at, at + size)));
      }
    }
    if (got !== pack.size) throw new Error(pack.file + ' is shorter than the build says');
  }

  async function loadAsset(name, bytes) {
    const path = '/assets/' + name;   // NAME or 2x/NAME, where the engine looks
    // A picture's file only says it is there (its pixels are in the image
    // table, and its bytes may be WebP under the PNG's name); the rest the
    // program reads.
    const picture = name.endsWith('.png');
    files.push([path, picture ? new Uint8Array(0) : bytes]);
    try {
      if (picture) images.files.set(path, await decodePixels(bytes));
      else if (name.endsWith('.mp3') || name.endsWith('.wav')) await audio.decode(path, bytes.slice().buffer);
      else if (name.endsWith('.plist')) await embeddedPictures(new TextDecoder().decode(bytes));
    } catch (e) {
      // An undecodable file is as good as missing: the program shows its
      // placeholder or plays silence.
      console.warn('cannot decode ' + name);
    }
    progress(0, 1);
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

  async function loadEverything() {
    // A script that will not be run stops everything before any download.
    const script = scriptUrl ? scriptAddress() : null;
    const listing = await (await fetch('assets.json', {cache: 'no-cache'})).json();
    mp.timing.listing = performance.now();
    startProgram(listing);
    startDecoders(listing.decoder);
    const icon = (listing.icons || []).find((f) => f.startsWith('icon_192.png'));
    if (icon) {
      document.querySelector('link[rel=icon]').href = icon;
      const touch = document.createElement('link');
      touch.rel = 'apple-touch-icon';
      touch.href = icon;
      document.head.appendChild(touch);
    }
    const cache = await ownCache(listing.cache);
    const common = listing.packs.common;
    const [commonRes, pictures] = await Promise.all([common.size ? openPack(common, cache) : null,
                                                     densityPack(listing, cache)]);
    mp.density = pictures.density;
    totalBytes = common.size + pictures.pack.size || 1;
    totalFiles = common.files.length + pictures.pack.files.length || 1;
    // Without its font the game still plays; its few labels stay empty.
    const jobs = [loadFont(listing.font).catch((e) => console.warn('no font: ' + e.message))];
    if (script) jobs.push(loadScript(script));
    await Promise.all([readPack(common, commonRes, jobs), readPack(pictures.pack, pictures.res, jobs)]);
    mp.timing.downloaded = performance.now();
    await Promise.all(jobs);
    mp.timing.loaded = performance.now();
    for (const w of pixelWorkers) w.terminate();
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

  const Module = (window.Module = {
    canvas: canvas,
    mpParams: {script: scriptUrl, start: params.get('start'), ads: params.get('ads'), speed: params.get('speed'),
               verbose: params.get('verbose'), stats: params.get('stats')},
    mpImages: images,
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
    mpFrame: function (ownMs, updateMs, scene, drawCalls, filled) {
      const p = mp.perf;
      const i = p.count % p.size;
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

  // A lost WebGL context takes every uploaded picture with it: the page starts
  // afresh when the browser gives the context back.
  canvas.addEventListener('webglcontextlost', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextrestored', () => location.reload());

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
