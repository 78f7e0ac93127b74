// The web build in a real browser. Serves build/web on 127.0.0.1, starts headless Chromium (WebGL 2 on
// SwiftShader) and checks, each step waiting on the game's trace (read from the page's console) or on its
// shown frames, never on the clock:
//   1. a script played in the page gives the same trace as the desktop build's headless runner;
//   2. by touch alone, the menu leads into story level 1, which is shot until it is won; the screenshots
//      show the game, not a blank page;
//   3. after a reload the progress is still there: level 2 is open and the coins are kept.
// The touches are those of a recording made by the desktop build playing the same level (--record).
// Usage: node tests/web/browser_test.mjs [build/web] [build/release/nock]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser } from './cdp.mjs';
import { decodePng, pictureContent } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const webDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const nativeGame = path.resolve(process.argv[3] || path.join(root, 'build/release/nock'));
const shotsDir = process.env.NOCK_WEB_SHOTS || path.join(root, 'build/web-test');
// A landscape phone's screen: small enough that the software renderer keeps the run short on a 2-core machine.
const size = { width: 960, height: 540 };
// Generous bounds, only so that a stuck run ends with a clear message; the steps wait on events.
const minutes = (n) => n * 60 * 1000;

let checks = 0, failures = 0;
function check(ok, what) {
  checks++;
  if (ok) {
    console.log(`ok: ${what}`);
  } else {
    failures++;
    console.log(`FAILED: ${what}`);
  }
  return ok;
}

// --- the site ---------------------------------------------------------------------------------------------
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.nock': 'text/plain; charset=utf-8', '.png': 'image/png' };

function serve(dirs) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    for (const dir of dirs) {
      const file = path.resolve(dir, name);
      if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      fs.createReadStream(file).pipe(res);
      return;
    }
    res.writeHead(404);
    res.end();
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- the desktop build's runs -----------------------------------------------------------------------------
function runNative(script, dataDir, extra = []) {
  const events = path.join(dataDir, 'events.jsonl');
  execFileSync(nativeGame, ['--headless', '--size', `${size.width}x${size.height}`, '--data-dir', dataDir,
    '--script', script, '--events', events, ...extra], { stdio: ['ignore', 'ignore', 'inherit'] });
  return fs.readFileSync(events, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
}

// --- a page of the game -----------------------------------------------------------------------------------
class GamePage {
  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
    this.trace = [];
    this.notes = [];
    this.notesBefore = [];  // for each trace event, how many page messages came before it
    this.waiters = [];
    browser.on((m) => {
      if (m.sessionId !== page.sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled') {
        const text = m.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        if (text.startsWith('{')) {
          try {
            const e = JSON.parse(text);
            this.trace.push(e);
            this.notesBefore.push(this.notes.length);
            // The milestones, as they come, so that a slow run shows where it is.
            if (['scene', 'state', 'hit', 'fail', 'quit'].includes(e.ev)) console.log(`  page, frame ${e.f}: ${text}`);
          } catch {
            this.notes.push(text);
          }
        } else {
          this.notes.push(text);
        }
      } else if (m.method === 'Runtime.exceptionThrown') {
        this.notes.push('exception: ' + (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
      }
      this.wake();
    });
  }

  static async open(browser, url) {
    const page = await browser.newPage();
    const game = new GamePage(browser, page);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { ...size, deviceScaleFactor: 1, mobile: false });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.send('Page.navigate', { url });
    return game;
  }

  wake() {
    this.waiters = this.waiters.filter((w) => !w.test());
  }

  // Resolves with the first trace event at or after index `from` that matches; fails after `limit` ms
  // with what was last seen.
  waitFor(what, match, { from = 0, limit = minutes(10), notes = false } = {}) {
    return new Promise((resolve, reject) => {
      const list = notes ? this.notes : this.trace;
      let at = from;
      const waiter = {
        test: () => {
          for (; at < list.length; ++at) {
            if (match(list[at])) {
              clearTimeout(waiter.timer);
              resolve({ item: list[at], index: at });
              return true;
            }
          }
          return false;
        },
      };
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        const last = this.trace.slice(-8).map((e) => JSON.stringify(e)).join('\n  ');
        reject(new Error(`no ${what} after ${limit / 1000} s; the page said:\n  ${this.notes.slice(-8).join('\n  ')}\n` +
          `last events:\n  ${last}`));
      }, limit);
      if (!waiter.test()) this.waiters.push(waiter);
    });
  }

  event(ev, first, options) {
    return this.waitFor(`"${ev}" event${first !== undefined ? ` "${first}"` : ''}`, (e) => {
      if (e.ev !== ev) return false;
      if (first === undefined) return true;
      const key = Object.keys(e).find((k) => k !== 'f' && k !== 't' && k !== 'ev');
      return key !== undefined && String(e[key]) === String(first);
    }, options);
  }

  note(pattern, options) { return this.waitFor(`page message ${pattern}`, (t) => pattern.test(t), { ...options, notes: true }); }

  async evaluate(expression) {
    const r = await this.page.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  afterFrames(n) { return this.evaluate(`Module.nockAfterFrames(${n})`); }

  // A finger at a window fraction from the bottom-left corner, as the game's scripts give positions.
  touch(type, fraction) {
    const touchPoints = fraction
      ? [{ x: fraction.x * size.width, y: (1 - fraction.y) * size.height, id: 0, radiusX: 1, radiusY: 1, force: 1 }]
      : [];
    return this.page.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async screenshot(file) {
    const { data } = await this.page.send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(data, 'base64');
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, bytes);
    return pictureContent(decodePng(bytes));
  }
}

// Plays a recording's touches on the page, frame for frame: a press, a move and a release are a finger put
// down, moved and lifted; `frames N` waits until N frames have been shown since the last touch (or since
// frame `start`). A touch given between two frames is the next frame's, as a recorded line is.
async function playTouches(game, lines, start) {
  let frame = start;
  const touch = async (type, at) => {
    await game.touch(type, at);
    frame = await game.evaluate('Module.nockFrames');
  };
  for (const line of lines) {
    const [verb, a, b] = line.trim().split(/\s+/);
    if (verb === 'frames') await game.evaluate(`Module.nockAtFrame(${(frame += Number(a))})`);
    else if (verb === 'press') await touch('touchStart', { x: Number(a), y: Number(b) });
    else if (verb === 'move') await touch('touchMove', { x: Number(a), y: Number(b) });
    else if (verb === 'release') await touch('touchEnd', null);
    else if (verb === 'quit') break;
    else if (verb && !verb.startsWith('#')) throw new Error(`the recording has a line the test cannot play: ${line}`);
  }
}

// A trace kept beside the screenshots, for a look after a failure.
function saveTrace(name, events) {
  fs.mkdirSync(shotsDir, { recursive: true });
  fs.writeFileSync(path.join(shotsDir, name), events.map((e) => JSON.stringify(e) + '\n').join(''));
}

// The last text a label was given, or null.
function lastText(events, obj) {
  const shown = events.filter((e) => e.ev === 'text' && e.obj === obj);
  return shown.length ? shown[shown.length - 1].text : null;
}

// The events that must agree between the two builds, as text: every event less its clock time, with the
// data file named without its folder. Left out are what comes from having a sound device at all: the
// headless runner's line saying it has none, and the music's changes of track, which follow the device's
// own clock (a track ends after its length in real time, whatever number of frames the page has shown).
const comparable = (events) => events
  .filter((e) => !(e.ev === 'log' && e.text.startsWith('Audio: ')) && e.ev !== 'music')
  .map(({ t, ...rest }) => JSON.stringify(rest.ev === 'save' ? { ...rest, file: path.basename(rest.file) } : rest));
const firstTrack = (events) => events.find((e) => e.ev === 'music')?.track;

function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); ++i) if (a[i] !== b[i]) return { i, native: a[i], web: b[i] };
  return null;
}

async function withBrowser(profile, body) {
  const browser = new Browser(profile, size);
  try {
    return await body(browser);
  } finally {
    await browser.close();
  }
}

async function main() {
  for (const f of ['index.html', 'nock.js', 'nock.wasm', 'nock.data'])
    if (!fs.existsSync(path.join(webDir, f))) throw new Error(`${webDir} has no ${f}: run scripts/build-web first`);
  if (!fs.existsSync(nativeGame)) throw new Error(`no desktop build at ${nativeGame}: build the release preset first`);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'nock-web-test-'));
  const server = await serve([webDir, here]);
  const site = `http://127.0.0.1:${server.address().port}`;
  try {
    // 1. The same script in both builds.
    const nativeMenu = runNative(path.join(here, 'menu_tour.nock'), fs.mkdtempSync(path.join(work, 'native-menu-')));
    await withBrowser(path.join(work, 'profile-script'), async (browser) => {
      const game = await GamePage.open(browser, `${site}/index.html?script=menu_tour.nock`);
      await game.event('quit', undefined, { limit: minutes(15) });
      saveTrace('menu-tour-desktop.jsonl', nativeMenu);
      saveTrace('menu-tour-browser.jsonl', game.trace);
      const native = comparable(nativeMenu), web = comparable(game.trace);
      const diff = firstDifference(native, web);
      check(!diff, `the script plays to the same ${native.length} trace events in the browser as on the desktop` +
        (diff ? ` (event ${diff.i} differs: desktop ${diff.native}, browser ${diff.web})` : ''));
      check(firstTrack(game.trace) !== undefined && firstTrack(game.trace) === firstTrack(nativeMenu),
        `the menu's music starts with the same track (${firstTrack(nativeMenu)})`);
    });

    // 2. By touch into story level 1, shot until won; 3. the progress survives a reload.
    const recording = path.join(work, 'story-touches.nock');
    const nativeStory = runNative(path.join(here, 'story_level1.nock'), fs.mkdtempSync(path.join(work, 'native-story-')),
      ['--record', recording]);
    if (!nativeStory.some((e) => e.ev === 'log' && e.text === 'success')) throw new Error('the desktop build did not win level 1');
    const touches = fs.readFileSync(recording, 'utf8').split('\n').filter((l) => l.trim());
    // The last shot of the recording, from the frames before its press, for shooting again.
    const lastPress = touches.map((l) => l.startsWith('press ')).lastIndexOf(true);
    const lastShot = touches.slice(lastPress - 1, touches.indexOf('release', lastPress) + 1);
    let storyPage = null;
    process.on('exit', () => storyPage && saveTrace('story-browser.jsonl', storyPage.trace));
    await withBrowser(path.join(work, 'profile-story'), async (browser) => {
      // A recording of its own makes the page step in frames of 1/60 s, as the desktop run did.
      const game = await GamePage.open(browser, `${site}/index.html?arg=--record&arg=/tmp/touches.nock`);
      storyPage = game;
      const first = await game.note(/^nock: first frame after \d+ ms$/);
      console.log(first.item);
      // The picture of the level, at the first hit.
      const levelShot = game.event('hit', undefined, { limit: minutes(20) })
        .then(() => game.screenshot(path.join(shotsDir, 'web-level1.png')));
      await playTouches(game, touches, 0);
      check(game.trace.some((e) => e.ev === 'scene' && e.name === '1_Arcade'), 'touches on the menu opened story level 1');
      // Shoot again, as the recording's last shot did, until the level is won or lost.
      for (let extra = 0; extra < 3; ++extra) {
        await game.afterFrames(1);
        if (game.trace.some((e) => e.ev === 'log' && (e.text === 'success' || e.text === 'fail'))) break;
        if (!game.trace.some((e) => e.ev === 'state' && e.state === 'InGame')) break;
        const before = game.trace.length;
        await playTouches(game, lastShot, await game.evaluate('Module.nockFrames'));
        await game.waitFor('the arrow landing', (e) => e.ev === 'hit' || e.ev === 'fail', { from: before });
      }
      const won = await game.event('log', 'success', { limit: minutes(2) });
      const hits = game.trace.filter((e) => e.ev === 'hit').map((e) => e.score);
      check(true, `story level 1 won in the browser by touch (hits: ${hits.join(', ')})`);
      const level = await levelShot;
      check(level.colours > 50 && level.varied > 0.2, `the level's screenshot shows a picture (${level.colours} colours)`);
      // The level's end writes the data file and the coins; the page keeps them once they are written.
      const unlocked = await game.event('pref', 'Unlock', { from: won.index });
      await game.note(/^nock: progress kept in the browser storage$/, { from: game.notesBefore[unlocked.index] });
      const coins = game.trace.filter((e) => e.ev === 'pref' && e.key === 'TotalCoins').pop()?.value;

      // 3. Reload: the menu shows the coins won and level 2 open.
      game.trace = [];
      game.notes = [];
      game.notesBefore = [];
      await game.page.send('Page.reload', { ignoreCache: true });
      await game.note(/^nock: first frame after \d+ ms$/);
      // The menu reads the preferences in its first frames.
      await game.afterFrames(3);
      check(game.trace.some((e) => e.ev === 'active' && e.obj === 'Locks[1]' && e.on === false),
        'after the reload the level panel shows level 2 open');
      check(coins !== undefined && lastText(game.trace, 'Total_Coins') === String(coins),
        `after the reload the menu shows the coins won (${coins})`);
      const menuShot = await game.screenshot(path.join(shotsDir, 'web-menu.png'));
      check(menuShot.colours > 50 && menuShot.varied > 0.2, `the menu's screenshot shows a picture (${menuShot.colours} colours)`);
    });
  } finally {
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().then(() => {
  console.log(`${checks - failures} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}, (e) => {
  console.log(`FAILED: ${e.message}`);
  console.log(`${checks - failures} passed, ${failures + 1} failed`);
  process.exit(1);
});
