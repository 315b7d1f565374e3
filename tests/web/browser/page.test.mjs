// The page in headless Chromium (Debian's, driven by puppeteer-core), served on 127.0.0.1 from
// build/web, in a phone's portrait touch viewport: what a player of the page sees and keeps.
// The game's screens are read through the page's UI dump (window.bladewoodPage.uiDump(): every shown
// widget, one a line, in the canvas's pixels), the same text `--dump-ui` writes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../../scripts/serve-web.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const WEB = process.env.BLADEWOOD_WEB_DIR || path.resolve(here, '../../../build/web');
const CHROMIUM = process.env.BLADEWOOD_CHROMIUM || '/usr/bin/chromium';
const VIEWPORT = { width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const LOAD_MS = 60_000;

let server;
let browser;
let origin;
let profile;

before(async () => {
  for (const file of ['index.html', 'page.js', 'bladewood.js', 'bladewood.wasm', 'bladewood.data', 'sw.js']) {
    assert.ok(fs.existsSync(path.join(WEB, file)), `${WEB}/${file} is missing: build the web preset first`);
  }
  assert.ok(fs.existsSync(CHROMIUM), `${CHROMIUM} is missing: scripts/install-deps.sh --web installs it`);
  server = await serve(WEB, 0);
  origin = `http://127.0.0.1:${server.address().port}/`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bladewood-chromium-'));
  // A phone's rule for sound: none before the user touches the page.
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=document-user-activation-required',
                '--window-size=540,960', '--no-first-run', '--no-default-browser-check'];
  // Chromium refuses to start its sandbox as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, userDataDir: profile });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

async function openGame(context) {
  const page = await context.newPage();
  await page.setViewport(VIEWPORT);
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(origin, { waitUntil: 'load' });
  await page.waitForFunction(() => window.bladewoodPage && window.bladewoodPage.state !== 'loading', { timeout: LOAD_MS });
  page.problems = problems;
  return page;
}

async function uiDump(page) {
  return page.evaluate(() => window.bladewoodPage.uiDump());
}

// The widget's line of the dump: its rectangle (reference pixels) and its text.
function widget(dump, pathEnd) {
  for (const line of dump.split('\n')) {
    const match = line.match(/^(\S+) (\w+) (-?\d+),(-?\d+),(\d+),(\d+) (#[0-9A-F]+) "(.*)"/);
    if (match && match[1].endsWith(pathEnd)) {
      return { kind: match[2], x: +match[3], y: +match[4], w: +match[5], h: +match[6], text: match[8] };
    }
  }
  return null;
}

// A tap as a finger does it, at a point in the canvas's pixels (the dump's), which the page shows
// scaled to the canvas's box.
async function tapCanvas(page, x, y) {
  const box = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return { left: rect.left, top: rect.top, x: rect.width / canvas.width, y: rect.height / canvas.height,
             width: canvas.width, height: canvas.height };
  });
  await page.touchscreen.tap(box.left + x(box) * box.x, box.top + y(box) * box.y);
}

// On the road, ahead of the runner: where the hit zone is.
const ROAD = [(box) => box.width * 0.5, (box) => box.height * 0.68];

async function tapWidget(page, pathEnd) {
  const found = widget(await uiDump(page), pathEnd);
  assert.ok(found, `${pathEnd} is not shown`);
  await tapCanvas(page, () => found.x + found.w / 2, () => found.y + found.h / 2);
}

async function waitForWidget(page, pathEnd, timeout = 30_000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const found = widget(await uiDump(page), pathEnd);
    if (found) return found;
    if (Date.now() > deadline) assert.fail(`${pathEnd} did not show within ${timeout} ms`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// How many colours a screenshot of the canvas has (a blank or failed frame has one or two).
async function colours(page) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, shot);
}

test('the title screen is drawn: the game title, the Play button and a picture of many colours', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  assert.equal(await page.evaluate(() => window.bladewoodPage.state), 'running', await page.evaluate(() => document.getElementById('message').textContent));
  const title = await waitForWidget(page, 'TitleScreen/GameTitle');
  assert.equal(title.text, 'Bladewood');
  await waitForWidget(page, 'PlayButton/Caption');
  assert.ok(await page.evaluate(() => document.getElementById('loading').hidden), 'the loading bar is gone');
  const count = await colours(page);
  assert.ok(count > 50, `the frame has ${count} colours`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a tap on Play starts a run, taps on the road strike enemies, and the sound runs after the first tap', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await waitForWidget(page, 'PlayButton/Caption');
  // The mixer opened on the page's Web Audio (headless Chromium may start it before any gesture; a
  // phone's browser starts it only from the resume on the first tap's end).
  assert.ok(await page.evaluate(() => !!(window.Module.SDL2 && window.Module.SDL2.audioContext)), 'the sound is open');
  await tapWidget(page, 'PlayButton');
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  // Taps on the road ahead of the runner, a few a second, until an enemy falls.
  const deadline = Date.now() + 40_000;
  let kills = 0;
  while (Date.now() < deadline && kills === 0) {
    await tapCanvas(page, ...ROAD);
    await new Promise((resolve) => setTimeout(resolve, 120));
    const dump = await uiDump(page);
    // The score comes from kills only (each kill's value, times the combo).
    const score = widget(dump, 'Hud/ScoreLabel');
    if (score && Number(score.text.replace(/\D/g, '')) > 0) kills = Number(score.text.replace(/\D/g, ''));
  }
  assert.ok(kills > 0, 'the score rose: an enemy was struck');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the balance earned in a run is there after a reload, read back from IndexedDB', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await waitForWidget(page, 'PlayButton/Caption');
  const before = Number(widget(await uiDump(page), 'MainMenuCanvas/CurrencyCounter/CurrencyLabel').text.replace(/\D/g, ''));
  await tapWidget(page, 'PlayButton');
  // A few seconds of taps, then none: the enemies end the run.
  const stopTapping = Date.now() + 8000;
  while (Date.now() < stopTapping) {
    await tapCanvas(page, ...ROAD);
    await new Promise((resolve) => setTimeout(resolve, 150));
  }
  await page.waitForFunction((b) => {
    const lines = window.bladewoodPage.uiDump().split('\n');
    return lines.some((line) => line.startsWith('GameOverCanvas/GameOverScreen/GameOverTitle'));
  }, { timeout: 60_000 }, before);
  await page.waitForFunction(() => window.bladewoodPage.syncs > 0, { timeout: 10_000 });
  const saved = await page.evaluate(() => window.bladewoodPage.syncs);
  assert.ok(saved > 0);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.bladewoodPage && window.bladewoodPage.state === 'running', { timeout: LOAD_MS });
  const label = await waitForWidget(page, 'MainMenuCanvas/CurrencyCounter/CurrencyLabel');
  const after = Number(label.text.replace(/\D/g, ''));
  assert.ok(after > before, `the balance after the reload (${after}) is more than before the run (${before})`);
  await context.close();
});

test('hiding the page pauses the run', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await waitForWidget(page, 'PlayButton/Caption');
  await tapWidget(page, 'PlayButton');
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.ok(!/Paused/.test(await uiDump(page)), 'not paused while shown');
  // The page goes to the background as a phone's browser sends it: hidden, then shown again.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => /Paused/.test(window.bladewoodPage.uiDump()), { timeout: 5000 });
  await context.close();
});

test('once loaded, the game starts again with its server gone: the service worker answers from its cache', async () => {
  // A server of its own, to take away (its origin is this test's alone: its own worker and cache).
  const own = await serve(WEB, 0);
  const url = `http://127.0.0.1:${own.address().port}/`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(VIEWPORT);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.bladewoodPage && window.bladewoodPage.state === 'running', { timeout: LOAD_MS });
    // Installed: the worker is active only once its install has cached every file.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 10_000 });
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    // Nothing answers on the port any more; the page is offline as well, as a phone in a tunnel is.
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.bladewoodPage && window.bladewoodPage.state !== 'loading', { timeout: LOAD_MS });
    assert.equal(await page.evaluate(() => window.bladewoodPage.state), 'running',
                 await page.evaluate(() => document.getElementById('message').textContent));
    const title = await waitForWidget(page, 'TitleScreen/GameTitle');
    assert.equal(title.text, 'Bladewood');
    await waitForWidget(page, 'PlayButton/Caption');
    assert.ok((await colours(page)) > 50, 'the title screen is drawn offline');
  } finally {
    await context.close();
    own.closeAllConnections();
    own.close();
  }
});

test('a second tab of the game is told the game is open elsewhere, and does not start it', async () => {
  const context = await browser.createBrowserContext();
  const first = await openGame(context);
  assert.equal(await first.evaluate(() => window.bladewoodPage.state), 'running');
  const second = await openGame(context);
  assert.equal(await second.evaluate(() => window.bladewoodPage.state), 'refused');
  assert.match(await second.evaluate(() => document.getElementById('message').textContent), /already open/);
  assert.equal(await second.evaluate(() => typeof window.Module), 'undefined', 'the second tab loads no program');
  await context.close();
});
