// The web page in Debian's chromium (headless, its software WebGL), on a phone's viewport:
// it loads and draws, touch selects and walks a character, saves survive a reload, it starts
// offline once loaded, and a browser without WebGL 2 gets the message.
//   SL_PAGE_DIR=build/web/page node --test tests/browser/
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';
import { serve } from './serve.mjs';

const PAGE_DIR = process.env.SL_PAGE_DIR;
const SHOTS = process.env.SL_SCREENSHOT_DIR;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const START = 60000;  // software WebGL on a busy machine starts slowly

function chromiumPath() {
  if (process.env.SL_CHROMIUM) return process.env.SL_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

let browser, server;
before(async () => {
  assert.ok(PAGE_DIR, 'SL_PAGE_DIR names the built page');
  server = await serve(PAGE_DIR);
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    // This machine's network is closed: no background connections.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function started(page) {
  await page.waitForFunction(() => window.stonelight && window.stonelight.ready(), null,
    { timeout: START });
}

async function open(context, query = '?scene=Sandbox') {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(server.url + query);
  await started(page);
  return page;
}

// Where the game says a target shows, in the page's CSS pixels.
async function where(page, kind, ...args) {
  return page.evaluate(([kind, args]) => {
    const at = window.stonelight.where(kind, ...args);
    if (at.error) return at;
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return {
      x: r.left + at.x * r.width / canvas.width,
      y: r.top + (canvas.height - at.y) * r.height / canvas.height,
    };
  }, [kind, args]);
}

function character(state, n) {
  return state.characters.find((c) => c.number === n);
}

function shoot(name, png) {
  if (!SHOTS) return;
  mkdirSync(SHOTS, { recursive: true });
  writeFileSync(join(SHOTS, name), png);
}

test('the page fills a phone screen and draws the scene', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context);
  await page.waitForTimeout(500);
  const png = await page.screenshot();
  shoot('phone.png', png);
  const { width, height, channels, pixels } = decodePng(png);
  assert.equal(width, 390 * 3);
  assert.equal(height, 844 * 3);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [390 * 3, 844 * 3]);
  // Not one colour: count the pixels that differ from the top-left corner.
  let differ = 0;
  const colours = new Set();
  for (let i = 0; i < width * height * channels; i += channels * 7) {
    const d = Math.abs(pixels[i] - pixels[0]) + Math.abs(pixels[i + 1] - pixels[1]) +
      Math.abs(pixels[i + 2] - pixels[2]);
    if (d > 24) ++differ;
    colours.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | pixels[i + 2] >> 4);
  }
  assert.ok(differ > (width * height) / 7 / 10, `only ${differ} sampled pixels differ`);
  assert.ok(colours.size > 40, `only ${colours.size} colours`);
  await context.close();
});

test('a touch starts the sound, and touches on a character and a tile walk it there', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context);
  const before = await page.evaluate(() => window.stonelight.state());
  assert.deepEqual(character(before, 3).tilePosition, [2, 0, 0]);
  assert.equal(await page.evaluate(() => window.stonelight.audioRunning()), false);
  // The level's opening camera move ends with the first character chosen and taps open to
  // more than breakables; a tap before then is not a selection.
  await page.waitForFunction(() => {
    const s = window.stonelight.state();
    return s.selected === 1 && s.still && s.tapMode === 'normal';
  }, null, { timeout: 10000 });
  const who = await where(page, 'character', 3);
  assert.equal(who.error, undefined, who.error);
  await page.touchscreen.tap(who.x, who.y);
  await page.waitForFunction(() => window.stonelight.state().selected === 3, null, { timeout: 10000 });
  // The first touch lets the browser start the sound, and the mix plays.
  await page.waitForFunction(() => window.stonelight.audioRunning() &&
    window.stonelight.audioPlayed() > 0, null, { timeout: 10000 });
  const to = await where(page, 'tile', 4, 0, 3);
  assert.equal(to.error, undefined, to.error);
  await page.touchscreen.tap(to.x, to.y);
  await page.waitForFunction(() => {
    const s = window.stonelight.state();
    const c = s.characters.find((c) => c.number === 3);
    return s.still && c.tilePosition.join() === '4,0,3';
  }, null, { timeout: 30000 });
  await context.close();
});

async function tapObject(page, name) {
  const at = await where(page, 'object', name);
  assert.equal(at.error, undefined, at.error);
  await page.touchscreen.tap(at.x, at.y);
}

async function until(page, what, test, timeout = 15000) {
  await page.waitForFunction(test, null, { timeout }).catch((e) => {
    throw new Error(`${what}: ${e.message}`);
  });
}

// The copies made so far, once no write-back runs: one still running may not hold what is
// written next.
async function copiesSoFar(page) {
  await page.waitForFunction(() => !window.stonelight.storageBusy(), null, { timeout: 10000 });
  return page.evaluate(() => window.stonelight.storedCopies());
}

// Written by the game and copied to the browser's storage: the copies counter moves on.
async function stored(page, copies) {
  await page.waitForFunction((n) => window.stonelight.storedCopies() > n, copies,
    { timeout: 10000 });
}

test('a reload keeps a completed level, the accepted terms and the chosen volume', async () => {
  const context = await browser.newContext(PHONE);
  const said = [];
  context.on('console', (m) => said.push(m.text()));
  const page = await open(context, '?scene=LevelManager');
  const noSave = /No saved data exists yet/;
  assert.ok(said.some((t) => noSave.test(t)), 'a first start has no save');
  await until(page, 'the terms show', () => {
    const m = window.stonelight.state().menu;
    return m && m.screen === 'Legal' && m.canInteract;
  });
  await tapObject(page, 'Canvas/Legal/Card/Privacy/Toggle');
  await tapObject(page, 'Canvas/Legal/Card/Terms/Toggle');
  await tapObject(page, 'AgreeButton');
  await until(page, 'the main menu shows', () => {
    const m = window.stonelight.state().menu;
    return m && m.screen === 'MainMenu' && m.canInteract;
  });
  let copies = await copiesSoFar(page);
  assert.equal((await page.evaluate(() => window.stonelight.command('music 0.25'))).error,
    undefined);
  await stored(page, copies);

  await tapObject(page, 'LevelsButton');
  await until(page, 'the level strip shows', () => {
    const m = window.stonelight.state().menu;
    return m && m.screen === 'LevelSelect' && m.centred === 'Level1_1' && m.canInteract;
  });
  await page.waitForTimeout(1000);  // the strip slides in for 0.8 s
  await tapObject(page, 'Level1_1');
  await until(page, 'the first level opens', () =>
    window.stonelight.state().scene === 'Level1_1');
  copies = await copiesSoFar(page);
  assert.deepEqual(await page.evaluate(() => window.stonelight.command('complete')), {});
  await until(page, 'the level is left', () =>
    window.stonelight.state().scene !== 'Level1_1');
  await stored(page, copies);
  await page.evaluate(() => window.stonelight.saved());
  const done = await page.evaluate(() => window.stonelight.progress());
  // Played through: no checkpoint is kept to continue from, and the level is marked complete
  // when its world goes on (the last level of a world keeps its flag as it was).
  const levels = done.worlds[0];
  assert.equal(levels[0].checkpoint, 0);
  if (levels.length > 1) {
    assert.equal(levels[0].complete, true);
    assert.equal(done.lastLevel, 2);
  }

  said.length = 0;
  await page.goto(server.url + '?scene=LevelManager');
  await started(page);
  // The save written at the end of the level is read back from the browser's storage.
  assert.ok(!said.some((t) => noSave.test(t)), said.join('\n'));
  assert.deepEqual(await page.evaluate(() => window.stonelight.progress()), done);
  const state = await page.evaluate(() => window.stonelight.state());
  assert.equal(state.menu.screen, 'MainMenu');
  assert.equal(state.music, 0.25);
  await context.close();
});

test('the address alone opens the game at its splash and then the menu', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, '');
  await until(page, 'the menu opens', () => window.stonelight.state().scene === 'LevelManager',
    30000);
  await context.close();
});

test('once loaded, the page starts offline', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
  });
  await context.setOffline(true);
  await page.reload();
  await started(page);
  assert.ok((await page.evaluate(() => window.stonelight.state())).characters.length > 0);
  await context.close();
});

test('a scene that does not exist is named in a plain message', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(server.url + '?scene=NoSuchScene');
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible', timeout: START });
  assert.match(await message.textContent(), /could not start: .*NoSuchScene/);
  await context.close();
});

test('a browser without WebGL 2 gets a plain message', async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  await page.goto(server.url);
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible', timeout: 10000 });
  assert.match(await message.textContent(), /WebGL 2/);
  shoot('no-webgl2.png', await page.screenshot());
  await context.close();
});
