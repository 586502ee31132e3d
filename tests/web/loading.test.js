// A first visit: the splash opens on its own files, the rest of the game comes in behind it, and
// a scene asked for before the rest is in waits with the progress bar over the splash.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const web = require('./browser.js');

const pageState = (page) => page.evaluate(() => ({
  firstFrame: performance.getEntriesByName('aj-first-frame').length,
  scene: UTF8ToString(Module._aj_scene()),
  bar: getComputedStyle(document.getElementById('loading')).display,
  restWritten: FS.analyzePath('/assets/audio/music_main.flac').exists,
}));

test('the splash shows before the rest of the files are in; the menu opens once they are', async () => {
  const server = await web.serve(process.env.AJ_WEB_SITE);
  const browser = await web.launch();
  try {
    const page = await web.openPage(browser, 1024, 768);
    // The rest's bytes are held back until the splash has asked for the menu.
    let release;
    const held = new Promise((r) => release = r);
    let restAsked = false;
    await page.setRequestInterception(true);
    page.on('request', async (request) => {
      if (request.url().endsWith('/rest.data')) {
        restAsked = true;
        await held;
      }
      request.continue();
    });
    await web.navigate(page, server.url + 'index.html');
    await web.waitForLine(page, 'loading: the next scene waits for the rest', 30);
    assert.ok(restAsked);
    assert.deepStrictEqual(await pageState(page), {firstFrame: 1, scene: 'Splash', bar: 'block', restWritten: false});

    release();
    await web.waitForScene(page, 'Main', 30);
    assert.deepStrictEqual(await pageState(page), {firstFrame: 1, scene: 'Main', bar: 'none', restWritten: true});
    await new Promise((r) => setTimeout(r, 500));  // the menu's first frames drawn
    // Every picture and font drawn so far was in: none stood in for a missing file.
    assert.deepStrictEqual(page.lines.filter((l) => /cannot be (loaded|opened)/.test(l)), []);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
