// Starts Debian's chromium headless and serves a web build on a loopback port, for the tests.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawn} = require('child_process');
const puppeteer = require('puppeteer-core');

const kChromium = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => fs.existsSync(p));

/// Serves `site` with tools/web/serve on a free port; resolves to {url, stop()}.
function serve(site) {
  const script = path.join(__dirname, '..', '..', 'tools', 'web', 'serve');
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [script, site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
    child.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({url: m[0], stop: () => new Promise((r) => { child.once('exit', r); child.kill(); })});
    });
    child.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

/// A fresh chromium with its own profile.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'aj-chromium-'));
  const args = ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--user-data-dir=' + profile,
    '--autoplay-policy=user-gesture-required', '--hide-scrollbars', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const browser = await puppeteer.launch({executablePath: kChromium, headless: false, args, ignoreDefaultArgs: ['--headless'],
    defaultViewport: null, protocolTimeout: 240000});
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); fs.rmSync(profile, {recursive: true, force: true}); };
  return browser;
}

/// A page whose console lines are kept (and echoed with AJ_VERBOSE=1).
async function openPage(browser, width, height) {
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: 1});
  page.lines = [];
  page.errors = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (process.env.AJ_VERBOSE) console.log('  page: ' + m.text());
  });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  return page;
}

/// Opens `url` in `page`, forgetting the lines of what it showed before.
async function navigate(page, url) {
  page.lines = [];
  page.errors = [];
  await page.goto(url);
}

/// Waits until a console line contains `text`; rejects after `seconds`.
async function waitForLine(page, text, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const hit = page.lines.find((l) => l.includes(text));
    if (hit) return hit;
    if (page.errors.length) throw new Error('page error: ' + page.errors[0]);
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no console line "${text}" within ${seconds} s; last lines:\n  ` + page.lines.slice(-8).join('\n  '));
}

/// Waits until the game shows the scene `name`; rejects after `seconds`.
async function waitForScene(page, name, seconds) {
  const end = Date.now() + seconds * 1000;
  let shown = '';
  while (Date.now() < end) {
    shown = await page.evaluate(() => window.Module && Module.calledRun ? UTF8ToString(Module._aj_scene()) : '');
    if (shown === name) return;
    if (page.errors.length) throw new Error('page error: ' + page.errors[0]);
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`the scene '${name}' did not open within ${seconds} s ('${shown}' shown)`);
}

module.exports = {kChromium, serve, launch, openPage, navigate, waitForLine, waitForScene};

/// Compares the page's game canvas with a PNG file: the mean difference of a channel (0..255)
/// and the share of pixels whose largest channel difference is over 64.
async function compareCanvas(page, pngFile) {
  const png = fs.readFileSync(pngFile).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const game = document.getElementById('canvas');
    if (img.width !== game.width || img.height !== game.height)
      return {error: `sizes differ: ${img.width}x${img.height} against ${game.width}x${game.height}`};
    const pixels = (source) => {
      const c = document.createElement('canvas');
      c.width = img.width, c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(source, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const a = pixels(img), b = pixels(game);
    let sum = 0, far = 0;
    for (let i = 0; i < a.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(a[i + k] - b[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) ++far;
    }
    const n = a.length / 4;
    return {mean: sum / (n * 3), farShare: far / n};
  }, png);
}

/// The files of the browser's storage for the data folder, by path.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve({});
      const all = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return resolve(all);
        if (c.value.contents) all[c.key] = Array.from(c.value.contents);
        c.continue();
      };
    };
  }));
}

/// Runs the native game; resolves when it exits, rejecting on a non-zero code.
function runNative(args) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.env.AJ_GAME, args, {stdio: ['ignore', 'ignore', 'pipe']});
    let err = '';
    child.stderr.on('data', (c) => err += c);
    child.once('exit', (code) => code === 0 ? resolve() : reject(new Error(`native game exited ${code}: ${err}`)));
  });
}

module.exports.compareCanvas = compareCanvas;
module.exports.storedFiles = storedFiles;
module.exports.runNative = runNative;
