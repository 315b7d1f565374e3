// The page around the game: checks WebGL 2, lets one tab play at a time, loads the program with a
// progress bar, keeps the save in IndexedDB, resumes the sound on the first gesture, and says what
// went wrong when something does.
'use strict';

const SAVE_FOLDER = '/save';
const LOCK_NAME = 'bladewood-game';
const SYNC_RETRY_MS = 2000;

const canvas = document.getElementById('canvas');
const loading = document.getElementById('loading');
const fill = document.getElementById('fill');
const percent = document.getElementById('percent');
const message = document.getElementById('message');

// What the tests and the game read back: how the page got on.
const page = (window.bladewoodPage = {
  state: 'loading',   // loading, running, refused, failed, ended
  syncs: 0,           // completed copies of the save folder to IndexedDB
  syncFailures: 0,
  lastSyncError: '',
  firstFrameMs: 0,    // from the program's start to its first frame shown
  // The screens as text, one shown widget a line (the program's UI dump): for tests and bug reports.
  uiDump: () => (window.Module && Module._bladewood_ui_dump ? Module.UTF8ToString(Module._bladewood_ui_dump()) : ''),
});

function say(text, fatal) {
  message.textContent = text;
  message.hidden = !text;
  message.classList.toggle('fatal', !!fatal);
}

function fail(text) {
  page.state = 'failed';
  loading.hidden = true;
  say(text, true);
}

function showProgress(fraction) {
  const value = Math.max(0, Math.min(100, Math.floor(fraction * 100)));
  fill.style.width = value + '%';
  percent.textContent = value + ' %';
  document.getElementById('bar').setAttribute('aria-valuenow', String(value));
}

// ---- one tab at a time ----

// Resolves when this tab may play: a Web Lock held for the page's life where the browser has them,
// else a BroadcastChannel on which a playing tab answers a newcomer.
function acquireTheGame() {
  if (navigator.locks && navigator.locks.request) {
    return new Promise((resolve) => {
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise(() => {});  // held until the page goes away
      });
    });
  }
  if (typeof BroadcastChannel === 'undefined') return Promise.resolve(true);
  return new Promise((resolve) => {
    const channel = new BroadcastChannel(LOCK_NAME);
    let refused = false;
    channel.onmessage = (event) => {
      if (event.data === 'playing') refused = true;
    };
    channel.postMessage('anyone playing?');
    setTimeout(() => {
      if (refused) {
        channel.close();
        resolve(false);
        return;
      }
      channel.onmessage = (event) => {
        if (event.data === 'anyone playing?') channel.postMessage('playing');
      };
      resolve(true);
    }, 300);
  });
}

// ---- the save in IndexedDB ----

// Writes the save folder to IndexedDB; while one write runs, asking again runs one more after it. A
// failed write is said on screen and tried again until one succeeds.
const saveSync = { running: false, again: false, retry: 0 };
function syncTheSave() {
  if (!window.Module || !Module.FS) return;
  if (saveSync.running) {
    saveSync.again = true;
    return;
  }
  saveSync.running = true;
  saveSync.again = false;
  Module.FS.syncfs(false, (error) => {
    saveSync.running = false;
    if (error) {
      page.syncFailures += 1;
      page.lastSyncError = String(error && (error.message || error.errno || error));
      say('Your progress could not be stored in this browser; trying again…');
      clearTimeout(saveSync.retry);
      saveSync.retry = setTimeout(syncTheSave, SYNC_RETRY_MS);
      return;
    }
    page.syncs += 1;
    if (message.textContent.startsWith('Your progress')) say('');
    if (saveSync.again) syncTheSave();
  });
}
// Called by the program after each completed write of a file in the save folder.
window.bladewoodFileWritten = syncTheSave;

// ---- sound: browsers start it only from a gesture ----

function resumeSound() {
  const sdl = window.Module && Module.SDL2;
  if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
}
// touchstart is not a gesture that may start sound: the end of a touch is.
for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
  window.addEventListener(type, resumeSound, { capture: true, passive: true });
}

// ---- loading ----

// Fetches the files with one progress bar over their total size.
async function fetchAll(names) {
  const responses = await Promise.all(names.map((name) => fetch(name)));
  for (let i = 0; i < names.length; ++i) {
    if (!responses[i].ok) throw new Error(names[i] + ': ' + responses[i].status + ' ' + responses[i].statusText);
  }
  const sizes = responses.map((response) => Number(response.headers.get('Content-Length')) || 0);
  const total = sizes.reduce((a, b) => a + b, 0);
  const received = names.map(() => 0);
  const update = () => {
    if (total > 0) showProgress(0.95 * received.reduce((a, b) => a + b, 0) / total);
  };
  return Promise.all(responses.map(async (response, i) => {
    if (!response.body || !response.body.getReader) {
      const buffer = await response.arrayBuffer();
      received[i] = buffer.byteLength;
      update();
      return buffer;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received[i] += value.length;
      update();
    }
    const bytes = new Uint8Array(received[i]);
    let offset = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, offset);
      offset += chunk.length;
    }
    return bytes.buffer;
  }));
}

function webgl2Available() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (e) {
    return false;
  }
}

async function start() {
  if (!webgl2Available()) {
    fail('Bladewood needs WebGL 2, which this browser does not offer (or has turned off).');
    return;
  }
  if (!(await acquireTheGame())) {
    page.state = 'refused';
    loading.hidden = true;
    say('Bladewood is already open in another tab or window of this browser. Play on there, or close it and reload this page.', true);
    return;
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  let wasm, data;
  try {
    [wasm, data] = await fetchAll(['bladewood.wasm', 'bladewood.data']);
  } catch (error) {
    fail('The game could not be loaded: ' + error.message);
    return;
  }
  const started = performance.now();
  window.Module = {
    canvas,
    wasmBinary: wasm,
    getPreloadedPackage: () => data,
    arguments: ['--data-dir', SAVE_FOLDER, '--content-dir', '/content'],
    preRun: [() => {
      // The save folder lives in IndexedDB: read it back before the program starts.
      Module.FS.mkdir(SAVE_FOLDER);
      Module.FS.mount(IDBFS, {}, SAVE_FOLDER);
      Module.addRunDependency('save');
      Module.FS.syncfs(true, (error) => {
        if (error) say('Your saved progress could not be read from this browser: ' + (error.message || error));
        Module.removeRunDependency('save');
      });
    }],
    onRuntimeInitialized: () => showProgress(1),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail('The game stopped: ' + what),
    bladewoodFirstFrame: () => {
      page.firstFrameMs = performance.now() - started;
      page.state = 'running';
      loading.hidden = true;
    },
    bladewoodSessionOver: (code) => {
      page.state = 'ended';
      say(code === 0 ? 'The game has ended. Reload the page to play again.'
                     : 'The game stopped (see the console). Reload the page to start it again.', true);
    },
  };
  const script = document.createElement('script');
  script.src = 'bladewood.js';
  script.onerror = () => fail('The game could not be loaded: bladewood.js');
  document.body.appendChild(script);
}

// Leaving the page: the save goes to IndexedDB now (hiding the page has paused the run).
window.addEventListener('pagehide', syncTheSave);

start();
