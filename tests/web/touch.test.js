// One finger plays with real touch events: a drag, and tap-to-carry's two taps, post the first
// passenger's ticket in the check-in machine; a drop short of it slides back.
'use strict';
const assert = require('node:assert');
const {test} = require('node:test');
const web = require('./browser.js');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// What a finger can take now: name to {x, y, scale} (CSS pixels, the page's ratio being 1).
async function pickables(page) {
  const list = JSON.parse(await page.evaluate(() => UTF8ToString(Module._aj_pickables())));
  return Object.fromEntries(list.map((p) => [p.name, p]));
}

/// The ticket shown (grown to its size), once it has stood still a moment.
async function shownTicket(page) {
  for (let i = 0; i < 200; ++i) {
    const shown = Object.values(await pickables(page)).find((p) => /^T\d$/.test(p.name) && p.scale > 0.1);
    if (shown) {
      await sleep(1500);
      return (await pickables(page))[shown.name];
    }
    await sleep(100);
  }
  throw new Error('no ticket came up');
}

async function touch(client, type, at) {
  await client.send('Input.dispatchTouchEvent',
    {type, touchPoints: type === 'touchEnd' ? [] : [{x: at.x, y: at.y, id: 1, radiusX: 8, radiusY: 8, force: 1}]});
}

async function drag(client, from, to) {
  await touch(client, 'touchStart', from);
  for (let i = 1; i <= 20; ++i) {
    await touch(client, 'touchMove', {x: from.x + (to.x - from.x) * i / 20, y: from.y + (to.y - from.y) * i / 20});
    await sleep(16);
  }
  await touch(client, 'touchEnd', to);
}

async function tap(client, at) {
  await touch(client, 'touchStart', at);
  await sleep(60);
  await touch(client, 'touchEnd', at);
}

/// Whether the ticket is taken: off the pickables (in the machine) for a while after the drop.
async function staysTaken(page, name) {
  for (let i = 0; i < 15; ++i) {
    if ((await pickables(page))[name]) return false;
    await sleep(200);
  }
  return true;
}

async function checkIn(server, query, post) {
  const browser = await web.launch();
  try {
    const page = await web.openPage(browser, 1024, 768);
    await web.navigate(page, server.url + `index.html?scene=Check%20in&seed=3${query}`);
    const client = await page.target().createCDPSession();
    await web.waitForLine(page, 'drawing with WebGL', 60);
    const ticket = await shownTicket(page);
    const machine = (await pickables(page)).makina;
    await post(client, ticket, machine);
    assert.ok(await staysTaken(page, ticket.name), `${ticket.name} was not taken by the machine`);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close();
  }
}

test('touch: a drag that ends short slides back; one that ends on the machine posts the ticket', async () => {
  const server = await web.serve(process.env.AJ_WEB_SITE);
  try {
    await checkIn(server, '', async (client, ticket, machine) => {
      const short = {x: ticket.x + (machine.x - ticket.x) * 0.45, y: ticket.y + (machine.y - ticket.y) * 0.45};
      await drag(client, ticket, short);
      await sleep(1500);  // back where it was
      await drag(client, ticket, machine);
    });
    await checkIn(server, '&tap-to-carry', async (client, ticket, machine) => {
      await tap(client, ticket);
      await sleep(400);
      await tap(client, machine);
    });
  } finally {
    await server.stop();
  }
});
