// Where the browser refuses storage (a private window, a full quota) the game plays on from the
// first-start record, saying so in one console line and throwing nothing.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const web = require('./browser.js');

const kRefusals = {
  'no IndexedDB at all': () => Object.defineProperty(window, 'indexedDB', {
    get() { throw new DOMException('storage is off', 'SecurityError'); }}),
  'opening the database fails': () => {
    IDBFactory.prototype.open = function() { throw new DOMException('the quota is full', 'QuotaExceededError'); };
  },
};

test('refused storage: the journey plays, with one console line', async () => {
  const server = await web.serve(process.env.AJ_WEB_SITE);
  const browser = await web.launch();
  try {
    for (const [name, refuse] of Object.entries(kRefusals)) {
      const page = await web.openPage(browser, 1024, 768);
      await page.evaluateOnNewDocument(refuse);
      await web.navigate(page, server.url + 'index.html?autoplay&headless&seed=5');
      await web.waitForLine(page, 'all nine stations played', 120);
      const said = page.lines.filter((l) => l.startsWith('storage:'));
      assert.strictEqual(said.length, 1, `${name}: ${JSON.stringify(said)}`);
      assert.deepStrictEqual(page.errors, [], name);
      await page.close();
    }
  } finally {
    await browser.close();
    await server.stop();
  }
});
