// The page when the browser will not keep the saves: refused (private mode: opening
// IndexedDB throws, or its request fails) or full (every copy goes over the quota).
// Each must give one warning line however many copies fail, no page error, and a game
// that plays on with its changes in memory: the heart earned by a video is still
// unlocked when the menu is built again. The cases run side by side, a browser each.
//   node tools/web/storage-test.mjs [--shots DIR]
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { startServer, launch, GameLog, gamePoint } from './browser.mjs';

let shots = null;
for (let i = 2; i < process.argv.length; ++i) {
  if (process.argv[i] === '--shots') shots = process.argv[++i];
  else { console.error(`storage-test: unknown argument ${process.argv[i]}`); process.exit(2); }
}
if (shots) mkdirSync(shots, { recursive: true });

const viewport = { width: 900, height: 600 };
const kHeart = [0.306, 0.33];
const kPlay = [0.43, 0.833];
const kSaves = '/libsdl/CrumbStudio/Crumb/prefs.json';
const kWarning = 'saves kept in memory only: ';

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
];

const server = await startServer();
const results = await Promise.all(cases.map(async (c) => {
  const browser = await launch();
  try {
    await play(browser, c);
    return `ok   storage ${c.name}: one warning line, the game plays on with its unlocks`;
  } catch (e) {
    return `FAIL storage ${c.name}: ${e.message}`;
  } finally {
    await browser.close();
  }
}));
server.stop();
for (const r of results) console.log(r);
process.exit(results.some((r) => r.startsWith('FAIL')) ? 1 : 0);

async function play(browser, c) {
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
  const warnings = () => log.lines.filter((l) => l.includes(kWarning));

  if (c.before) await c.before(page, cdp, new URL(server.url).origin);
  await page.goto(server.url + '?args=' + encodeURIComponent('--trace ads,anim'));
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
  if (warnings().length !== 1) {
    throw new Error(`${warnings().length} warning lines, not one:\n  ` + warnings().join('\n  '));
  }
  const errors = log.lines.filter((l) => l.startsWith('pageerror') || /\] error: /.test(l));
  if (errors.length) throw new Error('errors on the page:\n  ' + errors.join('\n  '));
  if (c.storageKeepsNothing) {
    const kept = await page.evaluate(storedSaves, kSaves);
    if (/bonus heart/.test(kept)) throw new Error(`the quota let the saves through after all: ${kept}`);
  }
}

// What the browser's storage holds of the save file (run in the page).
function storedSaves(path) {
  return new Promise((resolve) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => resolve('');
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(''); return; }
      const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(path);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
      get.onerror = () => resolve('');
    };
  });
}
