// The whole journey in the browser from empty storage, then a reload that finds it kept.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {test} = require('node:test');
const web = require('./browser.js');
const {compareScene} = require('./pictures.js');

const kSeed = '7';

test('the built-in player opens all nine stations, and a reload keeps them byte for byte', async () => {
  const nativeDir = fs.mkdtempSync(path.join(os.tmpdir(), 'aj-native-'));
  const emptyDir = fs.mkdtempSync(path.join(os.tmpdir(), 'aj-empty-'));
  await web.runNative(['--headless', '--autoplay', '--seed', kSeed, '--data-dir', nativeDir]);
  const nativeFile = fs.readFileSync(path.join(nativeDir, 'GamePrefs.dat'));
  const server = await web.serve(process.env.AJ_WEB_SITE);
  const browser = await web.launch();
  try {
    const page = await web.openPage(browser, 1024, 768);
    await web.navigate(page, server.url + `index.html?autoplay&headless&seed=${kSeed}`);
    await web.waitForLine(page, 'all nine stations played', 120);
    let stored = {};
    for (let i = 0; i < 100 && !stored['/data/GamePrefs.dat']; ++i) {
      await new Promise((r) => setTimeout(r, 50));
      stored = await web.storedFiles(page);
    }
    assert.deepStrictEqual(Buffer.from(stored['/data/GamePrefs.dat'] || []), nativeFile);

    // Reloaded, the map shows what the native game shows for the same record.
    const level = {scene: 'Level', at: 3, width: 1024, height: 768, seed: kSeed};
    const kept = await compareScene(page, server.url, {...level, dataDir: nativeDir});
    assert.ok(kept.ok, JSON.stringify(kept));
    // And the picture tells the records apart: the first-start map (padlocks) is another one.
    const firstStart = await compareScene(page, server.url, {...level, dataDir: emptyDir});
    assert.ok(!firstStart.ok, JSON.stringify(firstStart));
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
    await server.stop();
    for (const dir of [nativeDir, emptyDir]) fs.rmSync(dir, {recursive: true, force: true});
  }
});
