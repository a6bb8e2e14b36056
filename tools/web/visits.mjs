// A player's first visit and a repeat visit without the network, in headless Chromium
// at 1024x768 (scripts/bench web-visits): each run starts from a fresh browser profile,
// loads the page (the download, then the game's first drawn frame), waits until the
// service worker has kept the files, switches the network off and reloads (the first
// drawn frame from the cache).
//   node tools/web/visits.mjs [--runs N] [--kbps N]
// --kbps sends the files through one link of that speed (tools/web/serve.mjs), a
// phone's network in place of 127.0.0.1's.
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { root, startServer, launch, GameLog } from './browser.mjs';

let runs = 5;
let kbps = 0;
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a === '--runs') runs = Number(process.argv[++i]);
  else if (a === '--kbps') kbps = Number(process.argv[++i]);
  else {
    console.error(`visits: unknown argument ${a} (--runs N, --kbps N)`);
    process.exit(2);
  }
}
const viewport = { width: 1024, height: 768 };
const out = join(root, 'build-web');
const files = ['crumb.html', 'crumb.js', 'crumb.wasm', 'crumb.data', 'loading.svg'];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const f0 = (x) => x.toFixed(0);

let raw = 0, gz = 0;
for (const name of files) {
  raw += statSync(join(out, name)).size;
  gz += gzipSync(readFileSync(join(out, name)), { level: 9 }).length;
}
console.log(`the page's files: ${(raw / 1e6).toFixed(2)} MB as served, ${(gz / 1e6).toFixed(2)} MB gzipped (${files.join(', ')})`);
console.log('served from 127.0.0.1 by tools/web/serve.mjs (no compression)' +
  (kbps ? `, through one link of ${kbps} kbit/s` : ', at full speed'));
if (kbps) process.env.CRUMB_SERVE_KBPS = String(kbps);  // the server inherits it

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
  `kept for offline ${m('kept')} ms; offline visit first frame ${m('offline')} ms`);
