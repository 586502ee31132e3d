// The page around the game: the query string as the program's flags, a drawn progress bar while
// the files come in, the data folder kept in the browser's storage, log lines to the console and
// the service worker for offline play.
'use strict';
(function() {
  const query = new URLSearchParams(location.search);

  // ?autoplay ?headless ?tap-to-carry ?short-rounds ?seed=N ?scene=NAME; ?service= ?probe=
  // ?probe-marker= for the online extras; ?screenshot-at=SECONDS holds the frame of that time on
  // the canvas.
  function programArguments() {
    const args = ['--data-dir', '/data', '--assets', '/assets'];
    for (const flag of ['autoplay', 'headless', 'tap-to-carry', 'short-rounds']) if (query.has(flag)) args.push('--' + flag);
    for (const name of ['seed', 'scene', 'service', 'probe', 'probe-marker'])
      if (query.has(name)) args.push('--' + name, query.get(name));
    if (query.has('screenshot-at')) args.push('--screenshot', 'canvas.png', '--at', query.get('screenshot-at'));
    return args;
  }

  // The online extras may also be set by whoever serves the site, in an optional online.txt beside
  // the page ("service=", "probe=", "probe-marker=" lines); the query string wins over it. Asked
  // for once, from this site only; an address that is not http(s) is left out, with one line.
  const kOnlineKeys = ['service', 'probe', 'probe-marker'];
  const onlineFile = fetch('online.txt', {cache: 'no-cache'})
    .then((r) => r.ok ? r.text() : '').catch(() => '');
  // As the program checks its flags: http(s), a host, no spaces, controls or quotes.
  function isWebAddress(v) {
    return /^https?:\/\/[^/?#@:]/i.test(v) && /^[\x21-\x7e]*$/.test(v) && !/["'\\<>`]/.test(v) &&
      !/@/.test(v.replace(/^https?:\/\//i, '').split(/[/?#]/)[0]);
  }
  function onlineArguments(text) {
    const args = [];
    for (const line of text.split(/\r?\n/)) {
      const at = line.indexOf('=');
      const key = line.slice(0, at).trim(), value = line.slice(at + 1).trim();
      if (at < 0 || !kOnlineKeys.includes(key) || query.has(key)) continue;
      if (key !== 'probe-marker' && !isWebAddress(value)) {
        console.warn('online.txt: ' + key + ' needs an http:// or https:// address; the line is left out');
        continue;
      }
      args.push('--' + key, value);
    }
    return args;
  }
  function readOnlineFile() {
    Module.addRunDependency('online.txt');
    onlineFile.then((text) => {
      // The program takes this very list when it starts, after its run dependencies.
      Module.arguments.push(...onlineArguments(text));
      Module.removeRunDependency('online.txt');
    });
  }

  // The progress bar, drawn on its own canvas from the first script on: over the whole page while
  // the game starts, low over the game while a scene waits for the rest of the files.
  const loading = document.getElementById('loading');
  function drawProgress(share, overGame) {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(innerWidth * ratio), h = Math.round(innerHeight * ratio);
    if (loading.width !== w || loading.height !== h) loading.width = w, loading.height = h;
    const g = loading.getContext('2d');
    g.clearRect(0, 0, w, h);
    if (!overGame) g.fillStyle = '#8fd4ff', g.fillRect(0, 0, w, h);
    const barW = Math.min(w * 0.6, 900 * ratio), barH = Math.max(16 * ratio, h * 0.04);
    const x = (w - barW) / 2, y = overGame ? h * 0.9 - barH : (h - barH) / 2;
    g.fillStyle = '#ffffff';
    g.fillRect(x, y, barW, barH);
    g.fillStyle = '#2f9e44';
    g.fillRect(x, y, barW * Math.max(0, Math.min(1, share)), barH);
    loading.style.display = 'block';
  }
  drawProgress(0, false);
  function hideProgress() { loading.style.display = 'none'; }

  // The game's files come in two parts: the first (what the splash needs) before the program
  // starts, the rest once the splash's first frame is on screen, so that it does not hold the
  // splash up. A page that opens on another scene, takes a picture or runs headless needs every
  // file from the start.
  const restAtStart = query.has('headless') || query.has('screenshot-at') || (query.get('scene') || 'Splash') !== 'Splash';
  const received = {};
  let restIn = false, waiting = false;
  function drawReceived(overGame) {
    let at = 0, size = 0;
    for (const r of Object.values(received)) at += r.at, size += r.size;
    drawProgress(size ? at / size : 0, overGame);
  }

  /// A part's files: its index ([path, start, end]) and its bytes, the progress drawn as they come.
  async function fetchPart(name, overGame) {
    const index = await (await fetch(name + '.json')).json();
    const size = index.length ? index[index.length - 1][2] : 0;
    received[name] = {at: 0, size};
    const response = await fetch(name + '.data');
    if (!response.ok) throw new Error(name + '.data: ' + response.status);
    const bytes = new Uint8Array(size);
    const reader = response.body.getReader();
    for (let at = 0;;) {
      const {done, value} = await reader.read();
      if (done) {
        if (at !== size) throw new Error(`${name}.data: ${at} of ${size} bytes`);
        return {index, bytes};
      }
      if (at + value.length > size) throw new Error(`${name}.data: more than ${size} bytes`);
      bytes.set(value, at);
      at += value.length;
      received[name].at = at;
      if (overGame === undefined || waiting) drawReceived(overGame);
    }
  }
  function writePart({index, bytes}) {
    for (const [path, start, end] of index) {
      const cut = path.lastIndexOf('/');
      FS.mkdirTree(path.slice(0, cut));
      FS.createDataFile(path.slice(0, cut), path.slice(cut + 1), bytes.subarray(start, end), true, true, true);
    }
  }

  const firstPart = fetchPart('first');
  const restPart = restAtStart ? fetchPart('rest') : null;
  function restArrived() {
    restIn = true;
    waiting = false;
    registerWorker();
  }
  function loadAtStart() {
    const parts = [['first', firstPart], ['rest', restPart]].filter(([, p]) => p);
    for (const [name, part] of parts) {
      Module.addRunDependency(name + ' part');
      part.then((p) => {
        writePart(p);
        if (name === 'rest') restArrived();
        Module.removeRunDependency(name + ' part');
      }, (e) => console.error('error: the game\'s files could not be fetched (' + e.message + ')'));
    }
  }
  let restFailed = false;
  function fetchRest() {
    fetchPart('rest', true).then((p) => {
      writePart(p);
      if (waiting) hideProgress();
      restArrived();
    }, (e) => {
      // Said once: a page without a network tries every few seconds until it has one.
      if (!restFailed) console.warn('loading: the rest of the game did not come in (' + e.message + '); trying again');
      restFailed = true;
      setTimeout(fetchRest, 3000);
    });
  }
  // Called by the program: its first frame is on screen; may a scene asked for load now?
  const page = {
    firstFrame() { if (!restAtStart) fetchRest(); },
    mayLoadScene() {
      if (restIn) return 1;
      if (!waiting) {
        waiting = true;
        console.log('loading: the next scene waits for the rest of the pictures and sounds');
        drawReceived(true);
      }
      return 0;
    },
  };

  // Storage: the data folder lives in IndexedDB. A write is handed on at once (at the end of
  // the frame that made it), and whatever is pending when the page is hidden or left.
  let storageOk = false, syncing = false, again = false, queued = false;
  function persist() {
    if (!storageOk) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('storage: a save could not be kept (' + err + ')');
      if (again) { again = false; persist(); }
    });
  }
  function persistSoon() {
    if (queued) return;
    queued = true;
    queueMicrotask(() => { queued = false; persist(); });
  }
  function watchWrites() {
    const close = FS.close, rename = FS.rename;
    FS.close = function(stream) {
      const result = close.apply(this, arguments);
      if (stream.path && stream.path.startsWith('/data/') && (stream.flags & 3)) persistSoon();
      return result;
    };
    FS.rename = function(from) {
      const result = rename.apply(this, arguments);
      if (String(from).startsWith('/data/')) persistSoon();
      return result;
    };
  }
  function refuse(why) {
    storageOk = false;
    console.warn('storage: this browser keeps no files here (' + why + '); the game plays from the start and keeps nothing');
    try { FS.unmount('/data'); } catch (e) { /* mounted nothing */ }
  }
  function openStorage() {
    FS.mkdir('/data');
    Module.addRunDependency('storage');
    const done = () => Module.removeRunDependency('storage');
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, '/data');
      FS.syncfs(true, (err) => {
        if (err) refuse(err.message || err);
        else storageOk = true, watchWrites();
        done();
      });
    } catch (e) {
      refuse(e.message || e);
      done();
    }
  }
  addEventListener('visibilitychange', () => { if (document.hidden) persist(); });
  addEventListener('pagehide', persist);

  function logLine(line) {
    if (line.startsWith('error:')) console.error(line);
    else if (line.startsWith('warning:')) console.warn(line);
    else console.log(line);
  }

  window.Module = {
    arguments: programArguments(),
    canvas: document.getElementById('canvas'),
    preRun: [loadAtStart, openStorage, readOnlineFile],
    postRun: [persist],  // a headless run ends with main: keep what it saved
    print: logLine,
    printErr: logLine,
    monitorRunDependencies: (left) => { if (left === 0) hideProgress(); },
    ajFirstFrame: page.firstFrame,
    ajMayLoadScene: page.mayLoadScene,
    onAbort: (what) => console.error('error: the game stopped: ' + what),
  };
  window.ajPersist = persist;

  // The offline copy is made once every file is in, so that it does not compete with a first
  // visit's own download.
  function registerWorker() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline copy unavailable: ' + e));
  }

  addEventListener('contextmenu', (e) => e.preventDefault());
})();
