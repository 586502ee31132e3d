// After one visit the service worker has every file: with the server gone, a reload reaches the
// menu, and the map and a station.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const web = require('./browser.js');

test('offline after one visit', async () => {
  const server = await web.serve(process.env.AJ_WEB_SITE);
  const browser = await web.launch();
  try {
    const page = await web.openPage(browser, 1024, 768);
    await web.navigate(page, server.url + 'index.html');
    await web.waitForLine(page, 'drawing with WebGL', 60);
    // Installed and in control once its cache holds every file.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, {once: true}));
    });
    await server.stop();
    // The splash from the offline copy, then the rest of the files from it too: the menu opens.
    await web.navigate(page, server.url + 'index.html');
    await web.waitForScene(page, 'Main', 30);
    await web.navigate(page, server.url + 'index.html?autoplay&headless&seed=2');
    await web.waitForLine(page, "first press in 'Level'", 60);
    await web.waitForLine(page, 'autoplay: entering station 1', 60);  // the first station played through
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
