// A hidden page (another tab, the screen off) holds the game's clock and keeps what is pending
// in storage; shown again, the game goes on from where it stood, with no leap.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const web = require('./browser.js');

const clock = (page) => page.evaluate(() => Module._aj_game_seconds());
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// What the browser does on a tab switch, as the page sees it.
function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => hidden ? 'hidden' : 'visible'});
    document.dispatchEvent(new Event('visibilitychange', {bubbles: true}));
  }, hidden);
}

test('hidden, the clock stops and a pending write is stored; shown, the clock goes on', async () => {
  const server = await web.serve(process.env.AJ_WEB_SITE);
  const browser = await web.launch();
  try {
    const page = await web.openPage(browser, 1024, 768);
    await web.navigate(page, server.url + 'index.html');
    await web.waitForLine(page, 'drawing with WebGL', 120);
    while (await clock(page) < 0.5) await sleep(50);
    // A file written and not yet closed: nothing has handed it to storage so far.
    await page.evaluate(() => {
      const s = FS.open('/data/pending.txt', 'w');
      FS.write(s, new TextEncoder().encode('kept'), 0, 4);
    });
    assert.ok(!('/data/pending.txt' in await web.storedFiles(page)));

    await setHidden(page, true);
    const stopped = await clock(page);
    await sleep(1000);
    assert.strictEqual(await clock(page), stopped);
    let stored = {};
    for (let i = 0; i < 100 && !stored['/data/pending.txt']; ++i) {
      await sleep(50);
      stored = await web.storedFiles(page);
    }
    assert.strictEqual(Buffer.from(stored['/data/pending.txt'] || []).toString(), 'kept');

    await setHidden(page, false);
    const shownAt = Date.now();
    await sleep(500);
    const gone = await clock(page) - stopped;
    assert.ok(gone > 0.1 && gone <= (Date.now() - shownAt) / 1000 + 0.1, `the clock went on by ${gone} s`);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
