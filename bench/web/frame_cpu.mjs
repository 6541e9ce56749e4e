// Side by side in one run: the browser build in headless chromium (phone emulation, 360x640
// at 2x) and the native build offscreen (Mesa's software GL) at the same 720x1280 pixels,
// each in the menu and in
// level 1's play. Prints the main-thread time per frame (the dump's app.frameMs: input to
// the draw calls) of both, the page's first-frame time over a few loads beside a bare WebGL2
// page's, and the gzip size.
// Usage: SK_WEB_NODE=build/web/node node bench/web/frame_cpu.mjs SITE_DIR NATIVE_SPOOLKNIT [LOADS]
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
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

// CPU seconds (user + system) of a process and all its descendants, from /proc.
const TICK = 100;  // clock ticks per second on Linux
function treeCpuSeconds(root) {
  const children = new Map();
  const cpu = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(f[1]);
      cpu.set(Number(name), (Number(f[11]) + Number(f[12])) / TICK);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch { /* gone */ }
  }
  let total = 0;
  const walk = (pid) => { total += cpu.get(pid) || 0; for (const c of children.get(pid) || []) walk(c); };
  walk(root);
  return total;
}
// CPU seconds of the main threads of a process or, for the browser, of its renderers
// (where the page's wasm, JavaScript and WebGL calls run; not the GPU process's drawing).
function mainThreadCpuSeconds(root, renderersOnly) {
  const pids = [];
  const walk = (pid) => {
    let cmd = '';
    try { cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8'); } catch { return; }
    if (!renderersOnly || cmd.includes('--type=renderer')) pids.push(pid);
    let kids = '';
    try { kids = readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8'); } catch { /* none */ }
    for (const k of kids.split(' ').filter(Boolean)) walk(Number(k));
  };
  walk(root);
  let total = 0;
  for (const pid of renderersOnly ? pids : [root]) {
    try {
      const stat = readFileSync(`/proc/${pid}/task/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      total += (Number(f[11]) + Number(f[12])) / TICK;
    } catch { /* gone */ }
  }
  return total;
}
// CPU ms per frame (every process; main threads only) while `frames()` advances over `ms`.
async function cpuPerFrame(pid, frames, ms, browser) {
  const [c0, m0, f0] = [treeCpuSeconds(pid), mainThreadCpuSeconds(pid, browser), await frames()];
  await sleep(ms);
  const [c1, m1, f1] = [treeCpuSeconds(pid), mainThreadCpuSeconds(pid, browser), await frames()];
  const n = Math.max(1, f1 - f0);
  return { cpuMs: (1000 * (c1 - c0)) / n, mainCpuMs: (1000 * (m1 - m0)) / n, fps: (1000 * (f1 - f0)) / ms };
}

// The browser build.
async function web() {
  const { server, url } = await serve(site, 0);
  const browser = await puppeteer.launch({
    executablePath: process.env.SK_CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const result = { firstFrameMs: [], bareMs: [] };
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
      result.startMs = Math.round(await page.evaluate(() => window.skStartedAt - window.skRuntimeAt));
      result.filesMs = Math.round(await page.evaluate(() => window.skRuntimeAt));
      if (i < loads - 1) await context.close();
      // The platform's floor: a page that makes a WebGL2 canvas the same size, clears it
      // and waits for the next animation frame (time since its navigation began).
      const bareContext = await browser.createBrowserContext();
      const bare = await bareContext.newPage();
      await bare.emulate({ viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
      await bare.goto('data:text/html,' + encodeURIComponent(BARE_PAGE), { waitUntil: 'load' });
      await bare.waitForFunction(() => window.bareFirstFrameAt, { timeout: 60000 });
      result.bareMs.push(Math.round(await bare.evaluate(() => window.bareFirstFrameAt)));
      await bareContext.close();
    }
    const dump = async () => JSON.parse(await page.evaluate(() => window.skHarness('dump -')));
    await page.waitForFunction(() => JSON.parse(window.skHarness('dump -')).game.gameState === 'Menu', { timeout: 60000, polling: 200 });
    await sleep(3000);
    result.menuMs = (await dump()).app.frameMs;
    await page.evaluate(() => window.skHarness('start'));
    await sleep(2000);
    const cpu = await cpuPerFrame(browser.process().pid, async () => (await dump()).frame, 6000, true);
    const d = await dump();
    result.playMs = d.app.frameMs;
    result.state = d.game.gameState;
    Object.assign(result, cpu);
  } finally {
    await browser.close();
    server.close();
  }
  return result;
}

const BARE_PAGE = `<!doctype html><html><body style="margin:0"><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.style.width = '100vw'; c.style.height = '100vh';
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl2');
gl.clearColor(0.2, 0.3, 0.4, 1); gl.clear(gl.COLOR_BUFFER_BIT);
requestAnimationFrame(() => { window.bareFirstFrameAt = performance.now(); });
</script></body></html>`;
const median = (v) => { const s = [...v].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

// The native build, driven through its script on standard input.
// video: --offscreen (Mesa's software GL in the process).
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
      // The loading screen to the menu, then idle.
      await ask(['wait 6']);
      const menu = JSON.parse(await ask(['wait 3']));
      const play = JSON.parse(await ask(['start', 'wait 2']));
      const cpu = video === '--offscreen'
        ? await cpuPerFrame(game.pid, async () => JSON.parse(await ask([])).frame, 6000, false) : {};
      game.stdin.end('quit\n');
      ok({ menuMs: menu.app.frameMs, playMs: play.app.frameMs, state: play.game.gameState, ...cpu });
    })().catch(fail);
  });
}

try {
  const [w, n] = [await web(), await native('--offscreen')];
  const gz = (f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
  const mb = (b) => (b / 1e6).toFixed(2);
  console.log(`first frame after load (ms, ${w.firstFrameMs.length} first visits): ${w.firstFrameMs.join(' ')}`);
  console.log(`  bare WebGL2 page (clear, next animation frame): ${w.bareMs.join(' ')}; ` +
              `medians ${median(w.firstFrameMs)} / ${median(w.bareMs)} ms: ${(median(w.firstFrameMs) / median(w.bareMs)).toFixed(2)}x`);
  console.log(`  last visit: files in and compiled at ${w.filesMs} ms, the app's start (data, fonts, sounds, scene) ${w.startMs} ms`);
  console.log(`gzip wasm + data: ${mb(gz('index.wasm') + gz('index.data'))} MB (with js and html: ` +
              `${mb(gz('index.wasm') + gz('index.data') + gz('index.js') + gz('index.html'))} MB)`);
  console.log(`main-thread ms per frame   menu    play (${w.state} / ${n.state})`);
  console.log(`  browser (wasm)          ${w.menuMs.toFixed(2).padStart(6)}  ${w.playMs.toFixed(2).padStart(6)}`);
  console.log(`  native (offscreen)      ${n.menuMs.toFixed(2).padStart(6)}  ${n.playMs.toFixed(2).padStart(6)}`);
  console.log(`  browser / offscreen     ${(w.menuMs / n.menuMs).toFixed(2).padStart(6)}  ${(w.playMs / n.playMs).toFixed(2).padStart(6)}`);
  console.log('CPU ms per frame in play, every process (the browser\'s renderer and GPU processes; the native game)');
  console.log(`  browser ${w.cpuMs.toFixed(1)} at ${w.fps.toFixed(1)} fps, native offscreen ${n.cpuMs.toFixed(1)} at ` +
              `${n.fps.toFixed(1)} fps, ratio ${(w.cpuMs / n.cpuMs).toFixed(2)}`);
  console.log('CPU ms per frame in play, main thread (the page\'s renderer; the native game\'s own thread, without GL\'s workers)');
  console.log(`  browser ${w.mainCpuMs.toFixed(1)}, native offscreen ${n.mainCpuMs.toFixed(1)}, ratio ${(w.mainCpuMs / n.mainCpuMs).toFixed(2)}`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
