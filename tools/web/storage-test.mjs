// The page when the browser will not keep the saves, or keeps them damaged: refused
// (private mode: opening IndexedDB throws, or its request fails), full (every copy
// goes over the quota), or damaged (a save file of garbage or with a bad entry,
// records that are not as the storage writes them, a database of a later version or
// without its table). Each must give one line however many copies follow, no page
// error, and a game that plays on: the heart earned by a video still counts. Where
// the storage can still be written, the heart is in it after a reload, with what
// else the player had, and the reload says nothing. One browser, a page per case,
// each on an address of its own (its own storage).
//   node tools/web/storage-test.mjs [--shots DIR] [--only TEXT]
import { mkdirSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { join } from 'node:path';
import { startServer, launch, GameLog, gamePoint } from './browser.mjs';

let shots = null, only = null;
for (let i = 2; i < process.argv.length; ++i) {
  if (process.argv[i] === '--shots') shots = process.argv[++i];
  else if (process.argv[i] === '--only') only = process.argv[++i];
  else { console.error(`storage-test: unknown argument ${process.argv[i]}`); process.exit(2); }
}
if (shots) mkdirSync(shots, { recursive: true });

const viewport = { width: 600, height: 400 };
const kHeart = [0.306, 0.33];
const kPlay = [0.43, 0.833];
const kSaves = '/libsdl/CrumbStudio/Crumb/prefs.json';
const kFolder = '/libsdl/CrumbStudio/Crumb/';
const kWarning = 'saves kept in memory only: ';
const kInMemory = new RegExp('warning: ' + kWarning);
// Pages at once: about a core each (three on two cores keep up; eight on two do not).
const kConcurrent = Math.max(3, Math.min(8, availableParallelism() + 1));

const cases = [
  {
    name: 'refused: opening the storage throws',
    before: (page) => page.addInitScript(() => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      };
    }),
  },
  {
    name: 'refused: the storage fails to open',
    before: (page) => page.addInitScript(() => {
      IDBFactory.prototype.open = function () {
        const request = { error: null, result: undefined };
        setTimeout(() => {
          request.error = new DOMException('A mutation operation was attempted on a database ' +
            'that did not allow mutations.', 'InvalidStateError');
          request.onerror?.({ target: request, preventDefault() {} });
        });
        return request;
      };
    }),
  },
  {
    // A phone whose storage is full: the saves read at the start (none), every copy refused.
    name: 'full: the copies go over the quota',
    before: (page, cdp, origin) => cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 }),
    storageKeepsNothing: true,
  },
  {
    name: 'damaged: the save file is garbage',
    seed: { records: [{ path: kSaves, garbage: 3000 }] },
    line: /error: prefs file \/libsdl\/CrumbStudio\/Crumb\/prefs.json: not valid JSON .*kept aside as \/libsdl\/CrumbStudio\/Crumb\/prefs.json.damaged-1$/,
    keeps: { aside: kSaves + '.damaged-1' },
  },
  {
    name: 'damaged: an entry of the save file is not a number',
    seed: { records: [{ path: kSaves, text: '{"cone (3)": 1, "bonus heart": "yes"}' }] },
    line: /error: prefs file .*prefs.json: value of "bonus heart" is not an int .*dropped; the file as it was is kept aside as/,
    keeps: { others: true, aside: kSaves + '.damaged-1' },
  },
  {
    // IDBFS throws on a time that is not a date, never reads a record without a time,
    // and stops on one without a mode.
    name: 'damaged: records not as the storage writes them',
    seed: {
      records: [{ path: kSaves, text: '{"cone (3)": 1}', time: 'number', mode: 'none' },
        { path: kFolder + 'album', contents: 42, time: 'none' }],
    },
    line: /warning: saves: damaged records in the browser's storage, mended or left out: \/libsdl\/CrumbStudio\/Crumb\/album \(contents that are not bytes, left out\), \/libsdl\/CrumbStudio\/Crumb\/prefs.json \(no file mode, read as a file, no time\); the next save writes them anew$/,
    keeps: { others: true, gone: kFolder + 'album' },
  },
  {
    // Written by a later page: not ours to write into.
    name: 'damaged: the storage is of a later version than the page',
    seed: { version: 30 },
    line: /warning: saves kept in memory only: .*VersionError|version \(21\) is less than/,
    storageKeepsNothing: true,
  },
  {
    name: 'damaged: the storage lacks its table',
    seed: { table: false },
    line: /warning: saves kept in memory only: .*(NotFoundError|not found)/,
    storageKeepsNothing: true,
  },
].filter((c) => !only || c.name.includes(only));

const browser = await launch();
const results = [];
const queue = [...cases];
await Promise.all(Array.from({ length: Math.min(kConcurrent, cases.length) }, async () => {
  for (let c; (c = queue.shift());) {
    const server = await startServer();
    const started = Date.now();
    try {
      await play(browser, c, server);
      results.push(`ok   storage ${c.name}: one line, the game plays on with its unlocks` +
        (c.keeps ? ', later saves kept' : '') + ` (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      results.push(`FAIL storage ${c.name}: ${e.message}`);
    } finally {
      server.stop();
    }
  }
}));
await browser.close();
for (const c of cases) console.log(results.find((r) => r.includes(` storage ${c.name}:`)));
process.exit(results.some((r) => r.startsWith('FAIL')) ? 1 : 0);

async function play(browser, c, server) {
  const page = await browser.context.newPage();
  await page.setViewportSize(viewport);
  const log = new GameLog(page);
  const cdp = await page.context().newCDPSession(page);
  const tap = async ([fx, fy]) => {
    const p = gamePoint(viewport, fx, fy);
    await page.mouse.click(p.x, p.y, { delay: 60 });
  };
  const shot = async (file) => {
    if (shots) await page.screenshot({ path: join(shots, `${c.name.split(':')[0]}-${file}.png`) });
  };
  const line = c.line || kInMemory;
  // Every line that tells of a problem: the one expected, and nothing else.
  const told = (from = 0) => log.lines.slice(from).filter((l) => /\] (warning|error): /.test(l) || l.startsWith('pageerror'));
  const warnings = () => told().filter((l) => line.test(l));
  const address = server.url + '?args=' + encodeURIComponent('--trace ads,anim');

  if (c.before) await c.before(page, cdp, new URL(server.url).origin);
  if (c.seed) {
    await page.goto(new URL('/seeding-the-storage', server.url).href);
    await page.evaluate(seed, c.seed);
  }
  await page.goto(address);
  await log.wait('scene: MainScene11', 30000);
  await log.wait('RewardedVideo ad loaded', 15000);
  // The game's first save (a new player's) is refused already; count the copies after it.
  if (warnings().length !== 1) throw new Error(`${warnings().length} warning lines at the start, not one`);
  await page.evaluate(() => {
    const copy = Module.crumbSyncSaves;
    window.crumbCopies = 0;
    Module.crumbSyncSaves = function () { window.crumbCopies++; return copy(); };
  });

  // The heart: a video, an unlock, a save.
  let from = log.mark();
  await tap(kHeart);
  if (!(await log.wait('info: Clicked', 5000, from).catch(() => null))) {
    throw new Error('the heart took no tap: the test aims wrong');
  }
  await log.wait('Video completed', 15000, from);
  await page.waitForTimeout(500);
  const saved = await page.evaluate(
    (path) => { try { return Module.FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return String(e); } }, kSaves);
  if (!/"bonus heart"\s*:\s*1/.test(saved)) throw new Error(`the save file in memory lacks the heart: ${saved}`);

  if (c.keeps) {
    await keptInStorage(page, c.keeps);
    checkLines(told(), warnings());
    // The page again, from the browser's storage: the heart is unlocked, nothing is told.
    from = log.mark();
    await page.goto(address);
    await log.wait('scene: MainScene11', 30000, from);
    await log.wait('RewardedVideo ad loaded', 15000, from);  // a locked heart would take the tap now
    await page.waitForTimeout(300);
    await shot('reloaded');
    const reloaded = log.mark();
    await tap(kHeart);
    await page.waitForTimeout(1000);
    if (log.lines.slice(reloaded).some((l) => l.endsWith('info: Clicked'))) {
      throw new Error('after a reload the heart earned before it is locked again');
    }
    if (told(from).length) throw new Error('the reload told of a problem:\n  ' + told(from).join('\n  '));
    return;
  }

  // The menu built again (play, then the back key), from the store in memory: the heart
  // is unlocked, so a tap on it plays no video.
  await log.wait('anim: play play button pulse', 20000);  // play is live once the wheel stops
  from = log.mark();
  await tap(kPlay);
  await log.wait('scene: SelectionScene', 20000, from);
  await page.waitForTimeout(500);
  from = log.mark();
  await page.keyboard.press('Escape');
  await log.wait('scene: MainScene11', 20000, from);
  await page.waitForTimeout(1000);  // a locked heart takes taps by now: its next video is ready
  await shot('menu-again');
  from = log.mark();
  await tap(kHeart);
  await page.waitForTimeout(1000);
  if (log.lines.slice(from).some((l) => l.endsWith('info: Clicked'))) {
    throw new Error('the heart earned a moment ago is locked again');
  }

  const copies = await page.evaluate(() => window.crumbCopies);
  if (copies < 1) throw new Error('the unlock asked for no copy to the storage');
  checkLines(told(), warnings());
  if (c.storageKeepsNothing) {
    const kept = await page.evaluate(storedRecord, kSaves);
    if (/bonus heart/.test(kept.text)) throw new Error(`the storage took the saves after all: ${kept.text}`);
  }
}

function checkLines(told, expected) {
  if (expected.length !== 1) {
    throw new Error(`${expected.length} lines of the problem, not one:\n  ` + expected.join('\n  '));
  }
  const others = told.filter((l) => l !== expected[0]);
  if (others.length) throw new Error('more told on the page:\n  ' + others.join('\n  '));
}

// The saves reach the browser's storage with the heart (and what else the player had),
// the damaged file kept aside, a record that held nothing gone.
async function keptInStorage(page, keeps) {
  let saves = '';
  for (let tries = 0; tries < 50 && !/"bonus heart"\s*:\s*1/.test(saves); ++tries) {
    await page.waitForTimeout(200);
    saves = (await page.evaluate(storedRecord, kSaves)).text;
  }
  if (!/"bonus heart"\s*:\s*1/.test(saves)) throw new Error(`the heart never reached the browser's storage: ${saves}`);
  if (keeps.others && !/"cone \(3\)"\s*:\s*1/.test(saves)) {
    throw new Error(`the storage lost what the player had: ${saves}`);
  }
  if (keeps.aside && !(await page.evaluate(storedRecord, keeps.aside)).found) {
    throw new Error(`the damaged save file is not kept aside as ${keeps.aside}`);
  }
  if (keeps.gone && (await page.evaluate(storedRecord, keeps.gone)).found) {
    throw new Error(`the record ${keeps.gone} that held nothing is still there`);
  }
}

// The browser's storage made damaged before the page opens it (run in a page of the
// same address): the records as IDBFS writes them, with what `records` takes away.
function seed({ version = 21, table = true, records = [] }) {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('/libsdl', version);
    open.onupgradeneeded = () => {
      if (table) open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!table) { db.close(); resolve(); return; }
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const files = transaction.objectStore('FILE_DATA');
      const folder = { timestamp: new Date(), mode: 16877 };
      files.put(folder, '/libsdl/CrumbStudio');
      files.put(folder, '/libsdl/CrumbStudio/Crumb');
      for (const r of records) {
        const record = {};
        if (r.time !== 'none') record.timestamp = r.time === 'number' ? 12345 : new Date();
        if (r.mode !== 'none') record.mode = 33188;
        if (r.text !== undefined) record.contents = new TextEncoder().encode(r.text);
        if (r.garbage) record.contents = Uint8Array.from({ length: r.garbage }, (_, i) => (i * 97 + 13) & 255);
        if (r.contents !== undefined) record.contents = r.contents;
        files.put(record, r.path);
      }
      transaction.oncomplete = () => { db.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  });
}

// What the browser's storage holds at a path (run in the page): found, and its text.
function storedRecord(path) {
  return new Promise((resolve) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => resolve({ found: false, text: '' });
    open.onsuccess = () => {
      const db = open.result;
      const done = (r) => { db.close(); resolve(r); };
      if (!db.objectStoreNames.contains('FILE_DATA')) { done({ found: false, text: '' }); return; }
      const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(path);
      get.onsuccess = () => {
        const contents = get.result && get.result.contents;
        done({ found: get.result !== undefined, text: ArrayBuffer.isView(contents) ? new TextDecoder().decode(contents) : '' });
      };
      get.onerror = () => done({ found: false, text: '' });
    };
  });
}
