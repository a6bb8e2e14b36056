// Where the long frames of a player's path go: a CPU profile (DevTools' sampling
// profiler, every 0.1 ms) over menu -> loading -> selection -> loading -> Scene3, then
// the longest frames' functions, by their own time and with what they call.
//   node tools/web/frame-profile.mjs [FOLDER] [--frames N] [--cpu-slowdown N] [--keep FILE]
// FOLDER defaults to build-web/. Function names need a build linked with
// --profiling-funcs (docs/performance.md says how); --keep writes the profile for
// DevTools' Performance panel.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { root, startServer, launch, GameLog, gamePoint } from './browser.mjs';

let folder = join(root, 'build-web'), frames = 3, slowdown = 1, keep = '';
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a === '--frames') frames = Number(process.argv[++i]);
  else if (a === '--cpu-slowdown') slowdown = Number(process.argv[++i]);
  else if (a === '--keep') keep = process.argv[++i];
  else folder = a;
}
const viewport = { width: 1024, height: 768 };

const server = await startServer(folder);
const browser = await launch();
let profile;
try {
  const page = await browser.context.newPage();
  await page.setViewportSize(viewport);
  const log = new GameLog(page);
  const cdp = await browser.context.newCDPSession(page);
  if (slowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await page.goto(server.url + '?args=' + encodeURIComponent('--trace anim'));
  const tap = async (fx, fy) => {
    const p = gamePoint(viewport, fx, fy);
    await page.mouse.click(p.x, p.y, { delay: 60 });
  };
  await log.wait('anim: play play button pulse', 60000);
  await cdp.send('Profiler.start');
  let from = log.mark();
  await tap(0.43, 0.833);
  await log.wait('scene: SelectionScene', 30000, from);
  await page.waitForTimeout(1500);
  from = log.mark();
  await tap(0.153, 0.40);
  await log.wait('scene: Scene3', 30000, from);
  await page.waitForTimeout(500);
  ({ profile } = await cdp.send('Profiler.stop'));
} finally {
  await browser.close();
  server.stop();
}
if (keep) writeFileSync(keep, JSON.stringify(profile));

// Each sample's stack, leaf first; a frame is a run of samples inside the page's
// frame function (the browser's main loop runner).
const node = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const stack = (id) => {
  const s = [];
  for (let x = id; x !== undefined; x = parent.get(x)) s.push(node.get(x).callFrame.functionName || '(anonymous)');
  return s;
};
const at = [];
let t = profile.startTime;
for (const d of profile.timeDeltas) at.push((t += d));
const runs = [];
let run = null;
profile.samples.forEach((id, i) => {
  if (stack(id).includes('Browser_mainLoop_runner')) {
    if (run && at[i] - at[run.to] < 1000) run.to = i;
    else runs.push((run = { from: i, to: i }));
  }
});
const ms = (r) => (at[Math.min(r.to + 1, at.length - 1)] - at[r.from]) / 1000;
runs.sort((a, b) => ms(b) - ms(a));
const top = (m, n) => [...m].sort((a, b) => b[1] - a[1]).slice(0, n)
  .map(([f, v]) => `    ${(v / 1000).toFixed(1).padStart(6)} ms  ${f.slice(0, 120)}`).join('\n');
for (const r of runs.slice(0, frames)) {
  const own = new Map(), within = new Map();
  for (let i = r.from; i <= r.to; ++i) {
    const dt = (at[i + 1] ?? at[i]) - at[i];
    const s = stack(profile.samples[i]);
    own.set(s[0], (own.get(s[0]) || 0) + dt);
    for (const f of new Set(s)) within.set(f, (within.get(f) || 0) + dt);
  }
  console.log(`frame of ${ms(r).toFixed(1)} ms at ${((at[r.from] - profile.startTime) / 1000).toFixed(0)} ms into the path`);
  console.log('  own time:\n' + top(own, 10));
  console.log('  with what it calls:\n' + top(within, 25));
}
