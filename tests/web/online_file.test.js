// The online extras set by an online.txt beside the page: its addresses reach the settings,
// one that is not http(s) is left out with one console line, and the query string wins.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {test} = require('node:test');
const web = require('./browser.js');

const kCases = [
  {name: 'all three from the file',
    file: 'service=http://127.0.0.1:9/\nprobe = https://example.test/probe\nprobe-marker=hello there\nother=x\n',
    query: '', kept: {MoreGamesService: 'http://127.0.0.1:9/', ProbePage: 'https://example.test/probe', ProbeMarker: 'hello there'}},
  {name: 'a service that is no web address', file: 'service=file:///etc/passwd\nprobe-marker=m\n',
    query: '', kept: {ProbeMarker: 'm'}, warned: 1},
  {name: 'the query string over the file', file: 'service=http://127.0.0.1:9/\nprobe-marker=m\n',
    query: '&service=http://127.0.0.1:8/', kept: {MoreGamesService: 'http://127.0.0.1:8/', ProbeMarker: 'm'}},
];

test('online.txt sets the online extras, checked as the flags are', async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'aj-online-site-'));
  for (const f of fs.readdirSync(process.env.AJ_WEB_SITE)) fs.symlinkSync(path.join(process.env.AJ_WEB_SITE, f), path.join(site, f));
  const server = await web.serve(site);
  try {
    for (const c of kCases) {
      fs.writeFileSync(path.join(site, 'online.txt'), c.file);
      const browser = await web.launch();  // each its own storage
      try {
        const page = await web.openPage(browser, 1024, 768);
        await web.navigate(page, server.url + 'index.html?seed=3' + c.query);
        await web.waitForLine(page, 'drawing with WebGL', 120);
        const text = await page.evaluate(() => {
          try { return new TextDecoder().decode(FS.readFile('/data/settings.txt')); } catch (e) { return ''; }
        });
        const kept = {};
        for (const line of text.split('\n')) {
          const [key, ...value] = line.split('=');
          if (['MoreGamesService', 'ProbePage', 'ProbeMarker'].includes(key)) kept[key] = value.join('=');
        }
        assert.deepStrictEqual(kept, c.kept, c.name);
        assert.strictEqual(page.lines.filter((l) => l.startsWith('online.txt:')).length, c.warned || 0, c.name);
        assert.deepStrictEqual(page.errors, [], c.name);
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.stop();
    fs.rmSync(site, {recursive: true, force: true});
  }
});
