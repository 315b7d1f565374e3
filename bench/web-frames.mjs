// The page's frame step in headless Chromium on SwiftShader, in a phone's 540×960 portrait touch
// viewport: the page (build/web) is served on 127.0.0.1 and the perfect bot plays one run in it; the
// time of each frame step (the program's frame: the session's update and its drawing calls, between
// the main loop's pre- and post-frame hooks) and the time between frames are collected, and their
// median, p99 and worst are printed.
//   node bench/web-frames.mjs [--seconds S] [--seed N] [--skill perfect|good|poor] [--web DIR]
// S (default 60) is how long the bot taps; the run then ends when the enemies get through.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { serve } from '../scripts/serve-web.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The browser tests' puppeteer-core (scripts/install-deps.sh --web installs it there).
const puppeteer = createRequire(path.resolve(here, '../tests/web/browser/package.json'))('puppeteer-core');

const { values: options } = parseArgs({
  options: {
    seconds: { type: 'string', default: '60' },
    seed: { type: 'string', default: '1' },
    skill: { type: 'string', default: 'perfect' },
    web: { type: 'string', default: path.resolve(here, '../build/web') },
    chromium: { type: 'string', default: process.env.BLADEWOOD_CHROMIUM || '/usr/bin/chromium' },
  },
});
const seconds = Number(options.seconds);
if (!(seconds > 0)) throw new Error(`--seconds ${options.seconds}: a positive number of seconds`);
for (const file of ['index.html', 'bladewood.js', 'bladewood.wasm', 'bladewood.data']) {
  if (!fs.existsSync(path.join(options.web, file))) throw new Error(`${options.web}/${file} is missing: make web-build first`);
}

const server = await serve(options.web, 0);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bladewood-frames-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
              '--window-size=540,960', '--no-first-run', '--no-default-browser-check'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, args, userDataDir: profile });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  // The page's program gets the bot's options besides its own, and the main loop's frame hooks; the
  // times go into arrays made before the run, so that measuring allocates nothing per frame.
  const botArguments = ['--autoplay=' + options.skill, '--runs', '1', '--seed', options.seed, '--max-seconds', String(seconds)];
  await page.evaluateOnNewDocument((extra, capacity) => {
    const times = (window.bladewoodFrameTimes = { steps: new Float64Array(capacity), gaps: new Float64Array(capacity), count: 0 });
    let module;
    let started = 0;
    let previous = 0;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        if (value && value !== module && Array.isArray(value.arguments)) {
          value.arguments = value.arguments.concat(extra);
          value.preMainLoop = () => {
            started = performance.now();
            if (previous && times.count < capacity) times.gaps[times.count] = started - previous;
            previous = started;
          };
          value.postMainLoop = () => {
            if (times.count < capacity) times.steps[times.count++] = performance.now() - started;
          };
        }
        module = value;
      },
    });
  }, botArguments, Math.ceil((seconds + 120) * 60));
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  await page.waitForFunction(() => ['ended', 'failed', 'refused'].includes(window.bladewoodPage?.state),
                             { timeout: (seconds + 180) * 1000, polling: 1000 });
  const result = await page.evaluate(() => ({
    state: window.bladewoodPage.state,
    message: document.getElementById('message').textContent,
    steps: Array.from(window.bladewoodFrameTimes.steps.subarray(0, window.bladewoodFrameTimes.count)),
    gaps: Array.from(window.bladewoodFrameTimes.gaps.subarray(1, window.bladewoodFrameTimes.count)),
  }));
  if (result.state !== 'ended' || problems.length) {
    throw new Error(`the run did not end as it should: ${result.state} ${result.message} ${problems.join('; ')}`);
  }
  const summary = (values) => {
    const sorted = Float64Array.from(values).sort();
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
    return `median ${at(0.5).toFixed(2)} ms, p99 ${at(0.99).toFixed(2)} ms, worst ${sorted[sorted.length - 1].toFixed(2)} ms`;
  };
  console.log(`${result.steps.length} frames (${options.skill} bot, seed ${options.seed}, ${seconds} s of taps, 540x960, SwiftShader)`);
  console.log(`frame step:         ${summary(result.steps)}`);
  console.log(`between two frames: ${summary(result.gaps)}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
