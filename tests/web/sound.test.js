// Sound starts at the first touch: before it the browser keeps the audio suspended and nothing
// plays; the map's spoken intro and its music, begun before that touch, play once it comes.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const web = require('./browser.js');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// What the page's sound has been asked for and started. Read over the bare protocol: puppeteer's
/// own evaluate counts as a user gesture, which would let sound start without a touch.
async function probe(client) {
  const {result} = await client.send('Runtime.evaluate', {expression: 'JSON.stringify(ajSoundProbe())', returnByValue: true});
  return JSON.parse(result.value);
}

async function until(client, what, seconds) {
  const end = Date.now() + seconds * 1000;
  let state = await probe(client);
  while (!what(state) && Date.now() < end) {
    await sleep(100);
    state = await probe(client);
  }
  return state;
}

test('sound waits for the first touch, and what began before it is not lost', async () => {
  const server = await web.serve(process.env.AJ_WEB_SITE);
  const browser = await web.launch();
  try {
    const page = await web.openPage(browser, 1024, 768);
    // This headless browser lets sound start without a touch; a tablet's does not. As there, a
    // new context stays suspended, and resuming it works only once a user has touched the page.
    await page.evaluateOnNewDocument(() => {
      const Browsers = window.AudioContext;
      window.AudioContext = class extends Browsers {
        constructor(...args) {
          super(...args);
          super.suspend();
        }
        resume() { return navigator.userActivation.hasBeenActive ? super.resume() : new Promise(() => {}); }
      };
    });
    await web.navigate(page, server.url + 'index.html?scene=Level&seed=1&sound-probe');
    await web.waitForLine(page, 'drawing with WebGL', 60);
    const client = await page.target().createCDPSession();
    const intro = (s) => s.asked.some((p) => p.endsWith('/level_intro.ogg'));
    let state = await until(client, intro, 10);
    assert.ok(intro(state), 'the map asked for its intro: ' + JSON.stringify(state));
    await sleep(1000);  // the intro is under way, unheard
    state = await probe(client);
    assert.notStrictEqual(state.state, 'running');
    assert.deepStrictEqual([state.started, state.music], [[], 'paused']);

    // A finger on the ground, away from the stations and the back control.
    for (const type of ['touchStart', 'touchEnd'])
      await client.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x: 650, y: 700, id: 1}]});
    state = await until(client, (s) => s.state === 'running' && s.started.length > 0, 10);
    assert.strictEqual(state.state, 'running');
    assert.ok(state.started.some((p) => p.endsWith('/level_intro.ogg')), 'the intro was played: ' + JSON.stringify(state));
    assert.strictEqual(state.music, 'playing');
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
    await server.stop();
  }
});
