// The web build's frame of a scene at a time against the native --screenshot of the same.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const web = require('./browser.js');

// The two painters differ in their filtering (GPU bilinear against the desktop's resampled
// copies) and text raster: pictures of one frame then differ by about 1.5 of 255 on average at
// most, and few pixels by much. Tolerance: a mean channel difference under 3 and under 1.5 % of
// pixels off by more than 64 in a channel.
const kMeanTolerance = 3, kFarShareTolerance = 0.015;

/// Shows `scene` at `at` seconds in `page` (its viewport already sized) and compares it with
/// the native picture; `dataDir` is the native game's data folder. Returns the difference and
/// whether it is within tolerance.
async function compareScene(page, url, {scene, at, width, height, seed, dataDir}) {
  await web.navigate(page, url + `index.html?scene=${encodeURIComponent(scene)}&seed=${seed}&screenshot-at=${at}`);
  await web.waitForLine(page, 'screenshot frame shown', 60);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'aj-picture-'));
  const picture = path.join(dir, 'native.png');
  await web.runNative(['--screenshot', picture, '--at', String(at), '--scene', scene, '--seed', String(seed),
    '--size', `${width}x${height}`, '--data-dir', dataDir || dir]);
  const diff = await web.compareCanvas(page, picture);
  fs.rmSync(dir, {recursive: true, force: true});
  return {...diff, ok: !diff.error && diff.mean < kMeanTolerance && diff.farShare < kFarShareTolerance};
}

module.exports = {compareScene, kMeanTolerance, kFarShareTolerance};
