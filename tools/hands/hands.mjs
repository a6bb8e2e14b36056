// The two hands a walk is played with. Both take window points (the probe's
// answers: the game's window or canvas, in its own units from the top left) and
// press, move and release there by real input:
//   window: the desktop game under X, the pointer moved and pressed through XTEST
//           (the events a mouse makes; xpointer.py keeps one connection open, and
//           xdotool finds the window);
//   browser: the page in Chromium, by touch (CDP touch events through the browser's
//           input pipeline) or by mouse (CDP mouse events).
// Each also asks the game's probe (app/probe/probe.hpp) and saves screenshots.
import { spawn, execFile } from 'node:child_process';
import { mkdtempSync, rmSync, openSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const here = dirname(fileURLToPath(import.meta.url));
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One query a line, one answer a line, in order.
class LineProbe {
  constructor(stream, out = stream) {
    this.waiting = [];
    this.buffer = '';
    stream.setEncoding('utf8');
    stream.on('data', (d) => {
      this.buffer += d;
      let nl;
      while ((nl = this.buffer.indexOf('\n')) >= 0) {
        const line = this.buffer.slice(0, nl);
        this.buffer = this.buffer.slice(nl + 1);
        this.waiting.shift()?.resolve(line);
      }
    });
    const gone = () => { for (const w of this.waiting.splice(0)) w.resolve('error the game has gone'); this.closed = true; };
    stream.on('close', gone);
    stream.on('end', gone);
    stream.on('error', gone);
    this.out = out;
  }
  ask(query) {
    if (this.closed) return Promise.resolve('error the game has gone');
    return new Promise((resolve) => {
      this.waiting.push({ resolve });
      this.out.write(query + '\n');
    });
  }
}

export async function windowHand({ game, size, prefs, logFile, args = [] }) {
  if (!process.env.DISPLAY) throw new Error('the window hand needs an X display (scripts/play starts Xvfb)');
  const log = openSync(logFile, 'w');
  const child = spawn(game, ['--windowed', '--size', size, '--prefs', prefs, '--probe', '3', ...args],
    { stdio: ['ignore', log, log, 'pipe'] });
  const probe = new LineProbe(child.stdio[3]);
  let exited = null;
  child.on('exit', (code, signal) => { exited = { code, signal }; });
  // The window appears once SDL has made it; SDL names the process on it.
  let wid = null;
  for (let i = 0; i < 100 && !wid && !exited; ++i) {
    try {
      const { stdout } = await run('xdotool', ['search', '--onlyvisible', '--pid', String(child.pid)]);
      wid = stdout.trim().split('\n').pop() || null;
    } catch { await sleep(100); }
  }
  if (!wid) { try { process.kill(child.pid, 'SIGTERM'); } catch { /* gone */ } throw new Error('the game\'s window did not appear'); }
  // Window points to screen points: the window's place on the X screen.
  const { stdout: geometry } = await run('xdotool', ['getwindowgeometry', '--shell', wid]);
  const origin = Object.fromEntries(geometry.trim().split('\n').map((l) => l.split('=')));
  const ox = Number(origin.X), oy = Number(origin.Y);
  const pointer = spawn('python3', [join(here, 'xpointer.py')], { stdio: ['pipe', 'pipe', 'inherit'] });
  const said = new LineProbe(pointer.stdout, pointer.stdin);
  const send = async (line) => {
    const a = await said.ask(line);
    if (a !== 'ok') throw new Error(`pointer: ${a}`);
  };
  const at = (x, y) => `move ${ox + Math.round(x)} ${oy + Math.round(y)}`;
  return {
    name: `window ${size}`,
    ask: (q) => probe.ask(q),
    exited: () => exited,
    down: async (x, y) => { await send(at(x, y)); await send('down'); },
    move: (x, y) => send(at(x, y)),
    up: async (x, y) => { await send(at(x, y)); await send('up'); },
    back: () => send('key Escape'),
    shot: (file) => run('import', ['-window', wid, file]),
    stop: async () => {
      pointer.stdin.end();
      if (!exited) { try { process.kill(child.pid, 'SIGTERM'); } catch { /* gone */ } }
      for (let i = 0; i < 50 && !exited; ++i) await sleep(100);
      return exited;
    },
  };
}

export async function browserHand({ mode, viewport, dpr, logFile, args = '' }) {
  const web = await import('../web/browser.mjs');
  const { chromium } = await import('../web/node_modules/playwright-core/index.mjs');
  const [width, height] = viewport.split('x').map(Number);
  const server = await web.startServer();
  const profile = mkdtempSync(join(tmpdir(), 'crumb-hands-'));
  const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const touch = mode === 'touch';
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: web.findChromium(), headless: true, args: flags,
    viewport: { width, height }, deviceScaleFactor: dpr, hasTouch: touch, isMobile: touch,
  });
  const pid = context.browser()?.process?.()?.pid;
  const page = context.pages()[0] ?? await context.newPage();
  const { createWriteStream } = await import('node:fs');
  const logOut = createWriteStream(logFile);
  page.on('console', (m) => logOut.write(m.text() + '\n'));
  page.on('pageerror', (e) => logOut.write('pageerror: ' + e.message + '\n'));
  await page.goto(server.url + (args ? '?args=' + encodeURIComponent(args) : ''));
  const cdp = await context.newCDPSession(page);
  const ask = (q) => page.evaluate((query) => {
    const M = window.Module;
    if (!M || !M.calledRun || !M._crumb_probe) return 'error not started';
    return M.ccall('crumb_probe', 'string', ['string'], [query]);
  }, q).catch((e) => 'error ' + e.message.split('\n')[0]);
  // Window units of the game to page pixels: the canvas's box over the window's size.
  let scale = null;
  const toPage = async (x, y) => {
    if (!scale) {
      const w = (await ask('window')).split(' ');
      const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
      });
      if (w[0] !== 'window') throw new Error('no window size from the probe');
      scale = { x0: box[0], y0: box[1], sx: box[2] / Number(w[1]), sy: box[3] / Number(w[2]) };
    }
    return { x: scale.x0 + x * scale.sx, y: scale.y0 + y * scale.sy };
  };
  const finger = (type, p) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 6, radiusY: 6, force: 1 }] : [] });
  return {
    name: `${mode} ${viewport}@${dpr}x`,
    ask,
    exited: () => null,
    down: async (x, y) => { const p = await toPage(x, y); if (touch) await finger('touchStart', p); else { await page.mouse.move(p.x, p.y); await page.mouse.down(); } },
    move: async (x, y) => { const p = await toPage(x, y); if (touch) await finger('touchMove', p); else await page.mouse.move(p.x, p.y); },
    up: async (x, y) => { const p = await toPage(x, y); if (touch) await finger('touchEnd', null); else { await page.mouse.move(p.x, p.y); await page.mouse.up(); } },
    back: () => page.keyboard.press('Escape'),
    shot: (file) => page.screenshot({ path: file }),
    stop: async () => {
      // The page's frame figures (Module.crumbFrames: [time, work ms] a frame), as the
      // window's --stats line gives them.
      const figures = await page.evaluate(() => {
        const f = window.Module?.crumbFrames || [];
        if (f.length < 2) return null;
        const gaps = f.slice(1).map((x, k) => x[0] - f[k][0]).sort((a, b) => a - b);
        const work = f.map((x) => x[1]).sort((a, b) => a - b);
        const q = (a, p) => a[Math.min(a.length - 1, Math.floor(a.length * p))];
        return `${f.length} frames in ${((f[f.length - 1][0] - f[0][0]) / 1000).toFixed(1)} s: ` +
          `${(1000 * (f.length - 1) / (f[f.length - 1][0] - f[0][0])).toFixed(1)} fps; frame gap median ` +
          `${q(gaps, 0.5).toFixed(1)} ms, p95 ${q(gaps, 0.95).toFixed(1)} ms; work p95 ${q(work, 0.95).toFixed(1)} ms`;
      }).catch(() => null);
      if (figures) logOut.write(`page: ${figures}\n`);
      await context.close().catch(() => {});
      if (pid) { try { process.kill(pid, 'SIGKILL'); } catch { /* gone */ } }
      server.stop();
      rmSync(profile, { recursive: true, force: true });
      logOut.end();
      return null;
    },
  };
}
