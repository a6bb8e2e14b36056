// A player's first visit and a repeat visit without the network, in headless Chromium
// at 1024x768 (scripts/bench web-visits): each run starts from a fresh browser profile,
// loads the page (the download, then the game's first drawn frame), waits until the
// service worker has kept the files, switches the network off and reloads (the first
// drawn frame from the cache), checks the worker kept every content package and opens
// a scene from them without the network.
//   node tools/web/visits.mjs [--runs N] [--kbps N] [--waits] [--gzip]
// --kbps sends the files through one link of that speed (tools/web/serve.mjs), a
// phone's network in place of 127.0.0.1's. --waits also opens the loading screen for
// each scene of the game's order in a fresh browser and reports how long it waits,
// its bar full, for the scene's packages beyond its own five seconds. --gzip serves the
// files compressed, as most web hosts do.
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { root, startServer, launch, GameLog } from './browser.mjs';

let runs = 5;
let kbps = 0;
let waits = false;
let gzipped = false;
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a === '--runs') runs = Number(process.argv[++i]);
  else if (a === '--kbps') kbps = Number(process.argv[++i]);
  else if (a === '--waits') waits = true;
  else if (a === '--gzip') gzipped = true;
  else {
    console.error(`visits: unknown argument ${a} (--runs N, --kbps N, --waits, --gzip)`);
    process.exit(2);
  }
}
const viewport = { width: 1024, height: 768 };
const out = join(root, 'build-web');
const files = ['crumb.html', 'crumb.js', 'crumb.wasm', 'crumb.data', 'loading.svg'];
// An older build had its whole content in crumb.data, and no packages/.
const packages = (existsSync(join(out, 'packages')) ? readdirSync(join(out, 'packages')) : [])
  .filter((f) => f.endsWith('.data')).sort().map((f) => `packages/${f}`);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const f0 = (x) => x.toFixed(0);

function sizes(names) {
  let raw = 0, gz = 0;
  for (const name of names) {
    raw += statSync(join(out, name)).size;
    gz += gzipSync(readFileSync(join(out, name)), { level: 9 }).length;
  }
  return `${(raw / 1e6).toFixed(2)} MB as served, ${(gz / 1e6).toFixed(2)} MB gzipped`;
}
console.log(`the first visit's files: ${sizes(files)} (${files.join(', ')})`);
console.log(`the scenes' packages, fetched as the game reaches them: ${sizes(packages)} (${packages.length} files)`);
console.log('served from 127.0.0.1 by tools/web/serve.mjs ' + (gzipped ? '(gzip, as a host that compresses)' : '(no compression)') +
  (kbps ? `, through one link of ${kbps} kbit/s` : ', at full speed'));
if (kbps) process.env.CRUMB_SERVE_KBPS = String(kbps);  // the server inherits it
if (gzipped) process.env.CRUMB_SERVE_GZIP = '1';

// Times from navigation start: the last byte of the game's files, and the end of the
// game's first frame.
async function visit(page, log, from) {
  await log.wait('scene: MainScene11', 120000, from);
  await page.waitForFunction(() => (Module.crumbFrames || []).length > 0, null, { timeout: 120000 });
  return page.evaluate(() => {
    const ends = performance.getEntriesByType('resource')
      .filter((e) => /crumb\.(js|wasm|data)$/.test(new URL(e.name).pathname)).map((e) => e.responseEnd);
    return { download: Math.max(...ends), frame: Module.crumbFrames[0][0] };
  });
}

const server = await startServer();
const rows = [];
try {
  for (let run = 0; run < runs; ++run) {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await page.setViewportSize(viewport);
      const log = new GameLog(page);
      await page.goto(server.url);
      const first = await visit(page, log, 0);
      const kept = await page.evaluate(() => navigator.serviceWorker.ready.then(() => performance.now()));
      await browser.context.setOffline(true);
      const from = log.mark();
      await page.reload();
      const offline = await visit(page, log, from);
      if (packages.length) {
        // Every package is in the worker's cache, and a scene opens from them offline.
        const unkept = await page.evaluate((names) => caches.keys()
          .then((keys) => caches.open(keys.find((k) => k.startsWith('crumb-'))))
          .then((c) => Promise.all(names.map((n) => c.match(n).then((hit) => (hit ? null : n)))))
          .then((missed) => missed.filter(Boolean)), packages);
        if (unkept.length) throw new Error(`the service worker did not keep ${unkept.join(', ')}`);
        const scene = 'Scene66';
        const deep = log.mark();
        await page.goto(`${server.url}?args=--scene%20${scene}`);
        await log.wait(`scene: ${scene}`, 60000, deep);
        if (log.lines.slice(deep).some((l) => /error|pageerror|could not be fetched/.test(l)))
          throw new Error(`offline, ${scene} opened with errors:\n  ${log.lines.slice(deep).join('\n  ')}`);
      }
      rows.push({ ...first, kept, offline: offline.frame });
      console.log(`run ${run + 1}: first visit: download ${f0(first.download)} ms, first frame ${f0(first.frame)} ms, ` +
        `files kept for offline at ${f0(kept)} ms; offline visit: first frame ${f0(offline.frame)} ms`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.stop();
}
const m = (key) => f0(median(rows.map((r) => r[key])));
console.log(`median of ${rows.length}: first visit download ${m('download')} ms, first frame ${m('frame')} ms, ` +
  `kept for offline ${m('kept')} ms; offline visit first frame ${m('offline')} ms` +
  (packages.length ? '; every package kept and Scene66 opened offline' : ''));

// The loading screen for each scene, opened first thing in a fresh browser (nothing
// fetched ahead): how long after its bar is full the scene opens, by the game's clock
// (one frame when its packages came within the bar's five seconds).
if (waits) {
  const table = readFileSync(join(root, 'src/game/flow/scene_table.hpp'), 'utf8');
  const scenes = [.../kScenes\s*=\s*\{([^}]*)\}/.exec(table)[1].matchAll(/"([^"]+)"/g)].map((x) => x[1]);
  const clock = (line) => Number(/^\[(\d+\.\d+)\]/.exec(line)[1]);
  const server2 = await startServer();
  const found = [];
  try {
    for (let number = 1; number < scenes.length; ++number) {
      const browser = await launch();
      try {
        const page = await browser.context.newPage();
        await page.setViewportSize(viewport);
        const log = new GameLog(page);
        await page.goto(`${server2.url}?args=` + encodeURIComponent(`--scene LoadingScene --scene-number ${number}`));
        const full = await log.wait('Loading The Desired Scene', 120000);
        const opened = await log.wait(`scene: ${scenes[number]}`, 120000);
        const wait = (clock(opened) - clock(full)) * 1000;
        found.push(wait);
        // When its last package came in, from the loading screen's first frame.
        const arrived = await page.evaluate((scene) => {
          const times = (Module.crumbContent.scenes[scene] || []).map((n) => Module.crumbPackagesIn[n]);
          return Math.max(0, ...times) - Module.crumbFrames[0][0];
        }, scenes[number]);
        console.log(`loading screen for ${scenes[number]}: its packages in ${f0(arrived)} ms after it showed, ` +
          `the scene opened ${f0(wait)} ms after the bar was full`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    server2.stop();
  }
  console.log(`loading screens: the longest wait beyond the bar ${f0(Math.max(...found))} ms, ` +
    `median ${f0(median(found))} ms, over ${found.length} scenes`);
}
