// Shared by the browser test and the benchmark: the page served on 127.0.0.1,
// Debian's Chromium driven headless, the game's log lines as they arrive.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..', '..');

// The browser: $CRUMB_CHROMIUM, else chromium on PATH.
export function findChromium() {
  if (process.env.CRUMB_CHROMIUM) return process.env.CRUMB_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CRUMB_CHROMIUM)');
}

// Serves build-web/ with scripts/web --serve on a free port; stopped by its process id.
export async function startServer(folder = join(root, 'build-web')) {
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = 20000 + Math.floor(Math.random() * 20000);
    const child = spawn('node', [join(here, 'serve.mjs'), folder, String(port)],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    const line = await new Promise((resolve) => {
      let out = '';
      child.stdout.on('data', (d) => { out += d; if (out.includes('\n')) resolve(out.trim()); });
      child.on('exit', () => resolve(null));
    });
    if (line && line.startsWith('serving ')) {
      return { url: line.slice('serving '.length), stop: () => { try { process.kill(child.pid, 'SIGTERM'); } catch { /* gone */ } } };
    }
  }
  throw new Error('could not start the server');
}

// autoplay: false keeps the browsers' rule that sound waits for the first touch.
export async function launch({ autoplay = true } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'crumb-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    autoplay ? '--autoplay-policy=no-user-gesture-required' : '--autoplay-policy=document-user-activation-required',
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args,
  });
  const pid = context.browser()?.process?.()?.pid;
  return {
    context,
    close: async () => {
      await context.close().catch(() => {});
      if (pid) { try { process.kill(pid, 'SIGKILL'); } catch { /* gone */ } }
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The game's log lines from a page, and a wait for one of them.
export class GameLog {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (m) => this.add(m.text()));
    page.on('pageerror', (e) => this.add('pageerror: ' + e.message));
  }
  add(text) {
    for (const line of text.split('\n')) {
      this.lines.push(line);
      for (const w of [...this.waiters]) if (w.test(line)) w.resolve(line);
    }
  }
  mark() { return this.lines.length; }
  wait(pattern, ms, from = 0) {
    const test = (l) => (typeof pattern === 'string' ? l.includes(pattern) : pattern.test(l));
    const seen = this.lines.slice(from).find(test);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const w = { test, resolve: (l) => { clearTimeout(timer); this.waiters.splice(this.waiters.indexOf(w), 1); resolve(l); } };
      const timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        reject(new Error(`no log line "${pattern}" within ${ms} ms; the last lines:\n  ` +
          this.lines.slice(-12).join('\n  ')));
      }, ms);
      this.waiters.push(w);
    });
  }
}

// A point of the game's 3:2 picture, letterboxed in the page's viewport, in page pixels.
export function gamePoint(viewport, fx, fy) {
  const { width: w, height: h } = viewport;
  const gw = Math.min(w, h * 1.5), gh = gw / 1.5;
  return { x: (w - gw) / 2 + fx * gw, y: (h - gh) / 2 + fy * gh };
}

export function exists(path) { return existsSync(path); }
