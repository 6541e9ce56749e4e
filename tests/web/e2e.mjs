// The browser build played by touch in Debian's chromium with phone emulation: the menu,
// level 1 won by taps at the points the page reports, level and gold kept over a reload,
// offline play from the service worker, the no-WebGL2 message and the storage notice.
// Usage: SK_WEB_NODE=DIR node tests/web/e2e.mjs SITE_DIR OUT_DIR
// (DIR holds node_modules with puppeteer-core; screenshots and figures go to OUT_DIR)
import { createRequire } from 'node:module';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../../scripts/web-serve.mjs';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node tests/web/e2e.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const puppeteer = createRequire(resolve(process.env.SK_WEB_NODE || '.', 'package.json'))('puppeteer-core');

const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const UA = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/150.0 Mobile Safari/537.36';
const figures = {};
let failures = 0;
const began = Date.now();
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
  if (!ok) failures++;
  return ok;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function openPhonePage(browser, url, setup) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: UA });
  page.on('console', (m) => { if (m.type() === 'error') console.log(`  [page] ${m.text()}`); });
  page.on('pageerror', (e) => console.log(`  [page error] ${e.message}`));
  if (setup) await page.evaluateOnNewDocument(setup);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// One harness line through the page's exported entry.
const harness = (page, line) => page.evaluate((l) => window.skHarness(l), line);
async function dump(page) {
  const text = await harness(page, 'dump -');
  if (!text.startsWith('{')) throw new Error(`dump gave: ${text}`);
  return JSON.parse(text);
}
const stateOf = (d) => d.game && d.game.gameState;

async function waitFor(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const ready = await page.evaluate(() => typeof Module !== 'undefined' && !!window.skFirstFrameAt);
    if (ready) {
      const d = await dump(page);
      if (test(d)) return d;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; state ${stateOf(d)}`);
    } else if (Date.now() > end) {
      throw new Error(`timed out waiting for ${what}: the game never drew a frame`);
    }
    await sleep(100);
  }
}

// Reference units (1080x1920 over the canvas, origin top-left) to page CSS pixels.
async function toPage(page, point) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  return { x: r.x + (point[0] * r.w) / 1080, y: r.y + (point[1] * r.h) / 1920 };
}
// A finger's tap: down, held for a few frames as a real one is, then up.
async function tapAt(page, point) {
  const p = await toPage(page, point);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(80);
  await page.touchscreen.touchEnd();
}
const textRect = (d, text) => ((d.ui.texts || []).find((t) => t.text === text) || {}).rect;
const buttonRect = (d, name) => ((d.buttons || []).find((b) => b.name === name && b.interactable) || {}).rect;
const centre = (rect) => [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];
// The stored level and gold, as the dump reports them.
const stored = (d, key) => (key === 'Level' ? d.game.level : d.currencies.Gold.stored);

async function shoot(page, name) {
  const file = join(out, `${name}.png`);
  await page.screenshot({ path: file });
  console.log(`  screenshot ${file}`);
  return file;
}

const { server, url } = await serve(site, 0);
const browser = await puppeteer.launch({
  executablePath: process.env.SK_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
],
  userDataDir: join(out, 'profile'),
});

try {
  // First visit: load, first frame, menu. Audio contexts start suspended, as a phone's
  // browser makes them until the first touch (headless chromium would let them play).
  const page = await openPhonePage(browser, url, () => {
    const Original = window.AudioContext;
    window.AudioContext = function (...args) {
      const context = new Original(...args);
      context.suspend();
      return context;
    };
    window.AudioContext.prototype = Original.prototype;
  });
  const menu = await waitFor(page, 'the menu', (d) => stateOf(d) === 'Menu', 60);
  figures.firstFrameMs = Math.round(await page.evaluate(() => window.skFirstFrameAt));
  check(menu.app.framebuffer[0] === 720 && menu.app.framebuffer[1] === 1280,
        `canvas at the device pixel ratio: framebuffer ${menu.app.framebuffer} for 360x640 at 2x`);
  // A turn to landscape and back re-lays the canvas out without a reload: a portrait box
  // as high as the screen, then the full phone again.
  await page.setViewport({ ...PHONE, width: 640, height: 360 });
  let turned = await waitFor(page, 'the landscape layout', (x) => x.app.framebuffer[1] === 720, 10);
  check(turned.app.framebuffer[0] < turned.app.framebuffer[1] && turned.app.framebuffer[0] >= 400,
        `turned to landscape: portrait canvas ${turned.app.framebuffer}`);
  await page.setViewport(PHONE);
  turned = await waitFor(page, 'the portrait layout', (x) => x.app.framebuffer[1] === 1280, 10);
  check(turned.app.framebuffer[0] === 720, `turned back: ${turned.app.framebuffer}`);
  const level1 = stored(menu, 'Level');
  const goldBefore = stored(menu, 'Gold');
  console.log(`  menu: level ${level1}, gold ${goldBefore}`);
  await shoot(page, 'menu');

  const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  const audioBefore = await audioState();
  const start = textRect(menu, 'Tap to start');
  if (!check(!!start, 'the menu shows "Tap to start"')) throw new Error('no start call');
  await tapAt(page, centre(start));
  let d = await waitFor(page, 'play', (x) => stateOf(x) === 'Gameplay' && x.game.liveCamera === 'GameCamera' && x.game.isActive, 20);
  check(true, 'a tap on "Tap to start" started play');
  const audioAfter = await audioState();
  check(audioBefore === 'suspended' && audioAfter === 'running', `sound starts at the first touch (${audioBefore}, then ${audioAfter})`);
  const stitches = d.game.stitchCount;

  // Level 1 by touch: the first stand left, one tap once the puzzle is free, until the win.
  let taps = 0;
  for (const end = Date.now() + 90000; Date.now() < end;) {
    d = await dump(page);
    if (stateOf(d) !== 'Gameplay') break;
    const stands = d.game.stands || [];
    const stand = stands.find((s) => s.screen && s.visible);
    if (!stand || !d.game.isActive) {
      await sleep(200);
      continue;
    }
    await tapAt(page, stand.screen);
    taps++;
    if (taps === 1) await shoot(page, 'play');
    try {
      await waitFor(page, 'the spool to be taken',
                    (x) => stateOf(x) !== 'Gameplay' || (x.game.stands || []).length < stands.length, 15);
    } catch (e) {
      const now = await dump(page);
      console.log(`  tap ${taps} at ${stand.screen} was not taken (frames ${d.frame} to ${now.frame}, ` +
                  `active ${now.game.isActive}, queue ${JSON.stringify(now.game.queue)}); tapping again`);
    }
  }
  d = await waitFor(page, 'the win', (x) => stateOf(x) === 'FinishSuccess', 30);
  check(d.game.stitchCount > stitches, `level 1 won by ${taps} touch taps (${d.game.stitchCount - stitches} stitches knitted)`);
  await shoot(page, 'won');
  // The reward multiplier's claim button credits the gold and shows the leaderboard's climb;
  // its continue button (or the league-up screen's) leads to the menu.
  const boardUp = (x) => !!(x.leaderboard && x.leaderboard.shown);
  for (let attempt = 1; ; attempt++) {
    d = await waitFor(page, 'the claim button',
                      (x) => stateOf(x) === 'Menu' || boardUp(x) || !!buttonRect(x, 'RewardMultiplier.claimButton'), 20);
    if (stateOf(d) === 'Menu' || boardUp(d)) break;
    await tapAt(page, centre(buttonRect(d, 'RewardMultiplier.claimButton')));
    try {
      d = await waitFor(page, 'the board after the win', (x) => stateOf(x) === 'Menu' || boardUp(x), 20);
      break;
    } catch (e) {
      if (attempt === 3) throw e;
      console.log(`  claim tap ${attempt} did not lead on (frame ${d.frame}); tapping again`);
    }
  }
  const boardContinue = (x) => buttonRect(x, 'LeagueUpPanel.continueButton') ||
                               (x.leaderboard.finished && buttonRect(x, 'LeaderboardPanel.continueButton'));
  for (let attempt = 1; stateOf(d) !== 'Menu' || boardUp(d); attempt++) {
    d = await waitFor(page, 'the board\'s continue button',
                      (x) => (stateOf(x) === 'Menu' && !boardUp(x)) || !!boardContinue(x), 60);
    if (stateOf(d) === 'Menu' && !boardUp(d)) break;
    await tapAt(page, centre(boardContinue(d)));
    try {
      d = await waitFor(page, 'the menu after the board', (x) => stateOf(x) === 'Menu' && !boardUp(x), 20);
    } catch (e) {
      if (attempt === 3) throw e;
      console.log(`  continue tap ${attempt} did not lead to the menu (frame ${d.frame}); tapping again`);
    }
  }
  d = await waitFor(page, 'the gold', (x) => x.currencies.Gold.stored > goldBefore, 10);
  const level2 = stored(d, 'Level');
  const goldAfter = stored(d, 'Gold');
  console.log(`  after the win: level ${level2}, gold ${goldAfter}`);
  check(level2 === level1 + 1, `the level went from ${level1} to ${level2}`);
  check(goldAfter > goldBefore, `gold went from ${goldBefore} to ${goldAfter}`);
  await page.waitForFunction(() => !Module.skStorageBusy(), { timeout: 10000 });
  await sleep(300);

  // Reload: the stored progress comes back from IndexedDB.
  await page.reload({ waitUntil: 'load' });
  d = await waitFor(page, 'the menu after a reload', (x) => stateOf(x) === 'Menu', 60);
  check(stored(d, 'Level') === level2, `level ${stored(d, 'Level')} kept over a reload`);
  check(stored(d, 'Gold') === goldAfter, `gold ${stored(d, 'Gold')} kept over a reload`);
  await shoot(page, 'reloaded');

  // Offline: the service worker serves the cached build with the server gone.
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return !!navigator.serviceWorker.controller;
  });
  check(controlled, 'the service worker controls the page');
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = await (await fetch(link.href)).json();
    const icons = await Promise.all(m.icons.map(async (i) => (await fetch(i.src)).ok));
    return { display: m.display, orientation: m.orientation, icons: icons.length, iconsOk: icons.every(Boolean) };
  });
  check(manifest.display === 'standalone' && manifest.orientation === 'portrait' && manifest.icons >= 2 && manifest.iconsOk,
        `installable: manifest ${JSON.stringify(manifest)}`);
  const closed = new Promise((r) => server.close(r));
  server.closeAllConnections();
  await closed;
  await page.reload({ waitUntil: 'load' });
  d = await waitFor(page, 'the menu offline', (x) => stateOf(x) === 'Menu', 60);
  check(stored(d, 'Level') === level2, 'offline: the game plays from the cache with the progress kept');
  await page.close();

  // A browser without WebGL2 gets a message, not a blank canvas.
  const { server: server2, url: url2 } = await serve(site, 0);
  try {
    const bare = await openPhonePage(browser, url2, () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
      };
    });
    const text = await bare.$eval('#message', (e) => e.textContent);
    check(/needs WebGL 2/.test(text), `no WebGL2: "${text.slice(0, 40)}…"`);
    await bare.close();

    // Storage that fails: one notice, and play goes on.
    const ctx = await browser.createBrowserContext();
    const broken = await ctx.newPage();
    await broken.emulate({ viewport: PHONE, userAgent: UA });
    broken.on('pageerror', (e) => console.log(`  [page error] ${e.message}`));
    await broken.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new Error('QuotaExceededError: storage blocked'); } });
    });
    await broken.goto(url2, { waitUntil: 'load' });
    await waitFor(broken, 'the menu without storage', (x) => stateOf(x) === 'Menu', 60);
    const notice = await broken.$eval('#notice', (e) => ({ text: e.textContent, shown: e.style.display }));
    check(notice.shown === 'block' && /cannot be saved/.test(notice.text), `storage failure notice: "${notice.text.slice(0, 40)}…"`);
    await ctx.close();
  } finally {
    server2.close();
  }

  const size = (f) => readFileSync(join(site, f)).length;
  const gz = (f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
  figures.wasmBytes = size('index.wasm');
  figures.dataBytes = size('index.data');
  figures.jsBytes = size('index.js');
  figures.gzipWasmDataBytes = gz('index.wasm') + gz('index.data');
  figures.gzipAllBytes = figures.gzipWasmDataBytes + gz('index.js') + gz('index.html');
} catch (e) {
  console.log(`FAIL: ${e.message}`);
  failures++;
} finally {
  await browser.close();
  server.close();
}
writeFileSync(join(out, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
console.log('figures:', JSON.stringify(figures));
process.exit(failures ? 1 : 0);
