// The page's figures in headless Chromium at 1024x768 (scripts/bench web): the
// download, the first drawn frame, every scene's frame pace and the game's own work
// per frame, and the work in the frames where one scene gives way to the next and
// while the loading screen shows (where the next scene's pictures are made).
//   node tools/web/bench.mjs [--seconds S] [--scene NAME] [--only first|scenes|path]
//                            [--cpu-slowdown N]
// --cpu-slowdown N runs the page's main thread N times slower (DevTools' CPU
// throttling): 4 is about a mid-range phone beside this machine.
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { root, startServer, launch, GameLog, gamePoint } from './browser.mjs';

let seconds = 6;
let only = '';  // first, scenes or path: one part alone
let slowdown = 1;
let scenes = readdirSync(join(root, 'content', 'scenes')).filter((f) => f.endsWith('.json'))
  .map((f) => f.replace(/\.json$/, '')).sort();
for (let i = 2; i < process.argv.length; ++i) {
  if (process.argv[i] === '--seconds') seconds = Number(process.argv[++i]);
  else if (process.argv[i] === '--scene') scenes = [process.argv[++i]];
  else if (process.argv[i] === '--only') only = process.argv[++i];
  else if (process.argv[i] === '--cpu-slowdown') slowdown = Number(process.argv[++i]);
}
const viewport = { width: 1024, height: 768 };
const out = join(root, 'build-web');

const q = (xs, p) => {
  if (!xs.length) return NaN;
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p * s.length))];
};
const f1 = (x) => x.toFixed(1);

// The page's files, and the scenes' content packages (fetched as the game reaches
// them) counted together.
let total = 0;
console.log('download (gzip -9):');
const packages = existsSync(join(out, 'packages'))
  ? readdirSync(join(out, 'packages')).map((f) => join('packages', f)) : [];
for (const [label, names] of [['crumb.html', ['crumb.html']], ['crumb.js', ['crumb.js']],
  ['crumb.wasm', ['crumb.wasm']], ['crumb.data', ['crumb.data']],
  [`packages/ (${packages.length} files)`, packages]]) {
  if (!names.length) continue;
  let raw = 0, gz = 0;
  for (const name of names) {
    const bytes = readFileSync(join(out, name));
    raw += bytes.length;
    gz += gzipSync(bytes, { level: 9 }).length;
  }
  total += gz;
  console.log(`  ${label.padEnd(11)} ${(raw / 1024).toFixed(0).padStart(6)} KB, gzipped ${(gz / 1024).toFixed(0).padStart(5)} KB`);
}
console.log(`  total gzipped ${(total / 1024 / 1024).toFixed(2)} MB`);

if (!(slowdown >= 1)) throw new Error('--cpu-slowdown takes a number of at least 1');
if (slowdown > 1) console.log(`the page's CPU slowed down ${slowdown}x (DevTools CPU throttling)`);

// A page at the benchmark's size, its CPU slowed down when asked.
const newPage = async (context) => {
  const page = await context.newPage();
  await page.setViewportSize(viewport);
  if (slowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  }
  return page;
};

const server = await startServer();
const browser = await launch();
try {
  const open = async (args) => {
    const page = await newPage(browser.context);
    const log = new GameLog(page);
    await page.goto(server.url + (args ? '?args=' + encodeURIComponent(args) : ''));
    return { page, log };
  };
  const frames = (page) => page.evaluate(() => Module.crumbFrames || []);

  // First drawn frame: navigation start to the end of the first frame's work. A
  // cold load is a browser of its own with an empty profile (no cache, no service
  // worker: a first visit); a warm load follows it in the same browser.
  const firstFrame = async (b) => {
    const page = await newPage(b.context);
    const log = new GameLog(page);
    await page.goto(server.url);
    await log.wait('scene: MainScene11', 30000);
    await page.waitForFunction(() => (Module.crumbFrames || []).length >= 30, null, { timeout: 30000 });
    const [first, ...next] = (await page.evaluate(() => Module.crumbFrames)).slice(0, 30);
    await page.close();
    first.worstNext = Math.max(...next.map((x) => x[1]));  // frames 2-30: the sound opens in the second
    return first;
  };
  const colds = [], coldWork = [], warms = [];
  for (let i = 0; i < (!only || only === 'first' ? 3 : 0); ++i) {
    const own = await launch();
    try {
      const first = await firstFrame(own);
      colds.push(first[0]);
      coldWork.push(first);
      warms.push((await firstFrame(own))[0]);
    } finally {
      await own.close();
    }
  }
  if (colds.length) console.log(`first drawn frame, cold: median ${f1(q(colds, 0.5))} ms from navigation (runs: ${colds.map(f1).join(' ')}; ` +
    `that frame began at ${coldWork.map((w) => f1(w[0] - w[1])).join(' ')} ms; its own work ` +
    `${coldWork.map((w) => `${f1(w[1])} ms, ${f1(w[3] || 0)} of it making ${w[2] || 0} pictures`).join('; ')})`);
  if (coldWork.length) console.log(`frames 2-30 after a cold load: most work in one frame ${coldWork.map((w) => f1(w.worstNext)).join(' ')} ms`);
  if (warms.length) console.log(`first drawn frame, warm: median ${f1(q(warms, 0.5))} ms (runs: ${warms.map(f1).join(' ')})`);

  if (!only || only === 'scenes') {
    console.log(`scenes (${seconds} s each after the first second; gap = time between frames, work = the game's frame):`);
    console.log('  scene           frames  gap median  gap p95  work p50  work p95  work max');
  }
  for (const scene of !only || only === 'scenes' ? scenes : []) {
    const { page, log } = await open(`--scene ${scene}`);
    await log.wait(`scene: ${scene}`, 30000).catch(() => {});
    await page.waitForTimeout((seconds + 1) * 1000);
    const all = await frames(page);
    await page.close();
    const from = all.length ? all[0][0] + 1000 : 0;
    const f = all.filter((x) => x[0] >= from);
    const gaps = f.slice(1).map((x, i) => x[0] - f[i][0]);
    const work = f.map((x) => x[1]);
    console.log(`  ${scene.padEnd(15)} ${String(f.length).padStart(6)}  ${f1(q(gaps, 0.5)).padStart(10)}  ${f1(q(gaps, 0.95)).padStart(7)}  ${f1(q(work, 0.5)).padStart(8)}  ${f1(q(work, 0.95)).padStart(8)}  ${f1(Math.max(...work)).padStart(8)}`);
  }

  if (!only || only === 'path') {
    // Scene changes as a player makes them: menu, loading screen, selection, loading
    // screen, Scene3; the most work in one frame around each change (400 ms either
    // side) and in any frame while the loading screen shows.
    const { page, log } = await open('--trace anim');
    const tap = async (fx, fy) => {
      const p = gamePoint(viewport, fx, fy);
      await page.mouse.click(p.x, p.y, { delay: 60 });
    };
    const changes = [];
    const mark = async (scene, from) => {
      await log.wait(`scene: ${scene}`, 30000, from);
      changes.push([scene, await page.evaluate(() => performance.now())]);
    };
    await log.wait('anim: play play button pulse', 30000);
    changes.push(['MainScene11', 0]);
    let from = log.mark();
    await tap(0.43, 0.833);
    await mark('LoadingScene', from);
    await mark('SelectionScene', from);
    await page.waitForTimeout(1500);
    from = log.mark();
    await tap(0.153, 0.40);
    await mark('LoadingScene', from);
    await mark('Scene3', from);
    await page.waitForTimeout(1000);
    const all = await frames(page);
    await page.close();
    for (let i = 1; i < changes.length; ++i) {
      const [scene, at] = changes[i];
      const near = all.filter((x) => Math.abs(x[0] - at) < 400);
      const worst = near.reduce((a, b) => (b[1] > a[1] ? b : a), [0, 0, 0, 0]);
      console.log(`scene change ${changes[i - 1][0]} -> ${scene}: most work in one frame ${f1(worst[1])} ms ` +
        `(of it ${f1(worst[3] || 0)} ms making ${worst[2] || 0} pictures)`);
    }
    for (let i = 1; i < changes.length - 1; ++i) {
      if (changes[i][0] !== 'LoadingScene') continue;
      const during = all.filter((x) => x[0] > changes[i][1] + 400 && x[0] < changes[i + 1][1] - 400).map((x) => x[1]);
      console.log(`loading screen before ${changes[i + 1][0]}: most work in one frame ${f1(Math.max(...during))} ms, ` +
        `p95 ${f1(q(during, 0.95))} ms over ${during.length} frames`);
    }
  }
} finally {
  await browser.close();
  server.stop();
}
