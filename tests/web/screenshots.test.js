// The web build draws what the native game draws: six scenes at three aspects.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const web = require('./browser.js');
const {compareScene} = require('./pictures.js');

const kScenes = [['Splash', 2], ['Main', 2], ['Level', 3], ['Check in', 6], ['Security Check Scene', 4], ['PlaneCabin', 5]];
const kSizes = [[1024, 768], [1280, 720], [1560, 720]];

test('splash, menu, map and three stations match the native pictures at 4:3, 16:9 and 19.5:9', async () => {
  const server = await web.serve(process.env.AJ_WEB_SITE);
  const browser = await web.launch();
  const failures = [];
  try {
    for (const [width, height] of kSizes) {
      const page = await web.openPage(browser, width, height);
      for (const [scene, at] of kScenes) {
        const diff = await compareScene(page, server.url, {scene, at, width, height, seed: 3});
        if (!diff.ok) failures.push(`${scene} at ${width}x${height}: ${JSON.stringify(diff)}`);
      }
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  assert.deepStrictEqual(failures, []);
});
