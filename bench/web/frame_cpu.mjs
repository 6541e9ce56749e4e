// Side by side in one run: the browser build in headless chromium (phone emulation, 360x640
// at 2x) and the native build offscreen (software GL) and headless (no drawing) at the same
// 720x1280 pixels, each in the menu and in
// level 1's play. Prints the main-thread time per frame (the dump's app.frameMs: input to
// the draw calls) of both, the page's first-frame time over a few loads, and the gzip size.
// Usage: SK_WEB_NODE=build/web/node node bench/web/frame_cpu.mjs SITE_DIR NATIVE_SPOOLKNIT [LOADS]
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { gzipSync } from 'node:zlib';
import { serve } from '../../scripts/web-serve.mjs';

const [site, nativeExe, loadsArg = '3'] = process.argv.slice(2);
if (!site || !nativeExe) {
  console.error('usage: node bench/web/frame_cpu.mjs SITE_DIR NATIVE_SPOOLKNIT [LOADS]');
  process.exit(2);
}
const puppeteer = createRequire(resolve(process.env.SK_WEB_NODE || 'build/web/node', 'package.json'))('puppeteer-core');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const work = mkdtempSync(join(tmpdir(), 'sk_web_bench_'));

// The browser build.
async function web() {
  const { server, url } = await serve(site, 0);
  const browser = await puppeteer.launch({
    executablePath: process.env.SK_CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const result = { firstFrameMs: [] };
  try {
    const loads = Math.max(1, Number(loadsArg));
    let page;
    for (let i = 0; i < loads; i++) {
      const context = await browser.createBrowserContext();  // a first visit each time
      page = await context.newPage();
      await page.emulate({ viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.skFirstFrameAt, { timeout: 60000 });
      result.firstFrameMs.push(Math.round(await page.evaluate(() => window.skFirstFrameAt)));
      if (i < loads - 1) await context.close();
    }
    const dump = async () => JSON.parse(await page.evaluate(() => window.skHarness('dump -')));
    await page.waitForFunction(() => JSON.parse(window.skHarness('dump -')).game.gameState === 'Menu', { timeout: 60000, polling: 200 });
    await sleep(3000);
    result.menuMs = (await dump()).app.frameMs;
    await page.evaluate(() => window.skHarness('start'));
    await sleep(4000);
    const d = await dump();
    result.playMs = d.app.frameMs;
    result.state = d.game.gameState;
  } finally {
    await browser.close();
    server.close();
  }
  return result;
}

// The native build, driven through its script on standard input.
// video: --offscreen (Mesa's software GL in the process) or --headless (no drawing).
function native(video) {
  return new Promise((ok, fail) => {
    const game = spawn(nativeExe, [video, '--size', '720x1280', '--user-dir', join(work, video), '--script', '-'],
                       { stdio: ['pipe', 'pipe', 'inherit'] });
    const lines = [];
    const waiting = [];
    createInterface({ input: game.stdout }).on('line', (l) => {
      if (waiting.length) waiting.shift()(l); else lines.push(l);
    });
    const ask = (cmds) => new Promise((r) => {
      game.stdin.write(cmds.join('\n') + '\ndump -\n');
      if (lines.length) r(lines.shift()); else waiting.push(r);
    });
    game.on('error', fail);
    (async () => {
      // The loading screen to the menu, then idle (headless, waits count frames of 1/60 s).
      await ask(['wait 6']);
      const menu = JSON.parse(await ask(['wait 3']));
      const play = JSON.parse(await ask(['start', 'wait 4']));
      game.stdin.end('quit\n');
      ok({ menuMs: menu.app.frameMs, playMs: play.app.frameMs, state: play.game.gameState });
    })().catch(fail);
  });
}

try {
  const [w, n, h] = [await web(), await native('--offscreen'), await native('--headless')];
  const gz = (f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
  const mb = (b) => (b / 1e6).toFixed(2);
  console.log(`first frame after load (ms, ${w.firstFrameMs.length} first visits): ${w.firstFrameMs.join(' ')}`);
  console.log(`gzip wasm + data: ${mb(gz('index.wasm') + gz('index.data'))} MB (with js and html: ` +
              `${mb(gz('index.wasm') + gz('index.data') + gz('index.js') + gz('index.html'))} MB)`);
  console.log(`main-thread ms per frame   menu    play (${w.state} / ${n.state})`);
  console.log(`  browser (wasm)          ${w.menuMs.toFixed(2).padStart(6)}  ${w.playMs.toFixed(2).padStart(6)}`);
  console.log(`  native (offscreen)      ${n.menuMs.toFixed(2).padStart(6)}  ${n.playMs.toFixed(2).padStart(6)}`);
  console.log(`  native (headless)       ${h.menuMs.toFixed(2).padStart(6)}  ${h.playMs.toFixed(2).padStart(6)}`);
  console.log(`  browser / offscreen     ${(w.menuMs / n.menuMs).toFixed(2).padStart(6)}  ${(w.playMs / n.playMs).toFixed(2).padStart(6)}`);
  console.log(`  browser / headless      ${(w.menuMs / h.menuMs).toFixed(2).padStart(6)}  ${(w.playMs / h.playMs).toFixed(2).padStart(6)}`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
