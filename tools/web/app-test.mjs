// The page as an app on a phone: its manifest names icons that exist at the sizes it
// states; its service worker registers and Chromium finds the page installable; with
// the network off a reload reaches the main menu and, by touch, the selection screen;
// a long press opens no menu; the game's surface takes no browser gesture. The
// browser is asked once to keep the saves and the game logs its answer; the first tap
// goes full screen and keeps the screen awake, let go while the tab is hidden and
// taken again when it shows.
//   node tools/web/app-test.mjs
import { startServer, launch, GameLog, gamePoint } from './browser.mjs';

// Page-side watchers, in every page before its own scripts run: what the page asks of
// the browser is counted. The tab's visibility is the test's to set (headless
// Chromium never hides a tab), and the wake lock is a stand-in that, unlike a real
// one, is not dropped by the browser on its own when the tab hides: only the page's
// own release lets it go.
function watchThePage() {
  const asked = window.crumbAsked = { persist: 0, fullscreen: 0, wakeLocks: 0, held: 0 };
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true,
    get: () => (hidden ? 'hidden' : 'visible') });
  window.crumbSetHidden = (h) => { hidden = h; document.dispatchEvent(new Event('visibilitychange')); };
  class Lock extends EventTarget {
    constructor() { super(); this.type = 'screen'; this.released = false; }
    release() {
      if (!this.released) {
        this.released = true;
        asked.held -= 1;
        this.dispatchEvent(new Event('release'));
      }
      return Promise.resolve();
    }
  }
  const wakeLock = { request: () => {
    asked.wakeLocks += 1;
    if (hidden) return Promise.reject(new DOMException('the page is hidden', 'NotAllowedError'));
    asked.held += 1;
    return Promise.resolve(new Lock());
  } };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => wakeLock });
  const persist = StorageManager.prototype.persist;
  StorageManager.prototype.persist = function () { asked.persist += 1; return persist.call(this); };
  const fullscreen = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (options) {
    asked.fullscreen += 1;
    return fullscreen.call(this, options);
  };
}
const kKeptLine = /^\[\d+\.\d{3}\] info: saves: persistent storage (not )?granted/;

const viewport = { width: 844, height: 390 };
const server = await startServer();
const browser = await launch();
let failed = null;
const base = server.url.replace(/crumb\.html$/, '');
try {
  await browser.context.addInitScript(watchThePage);
  const page = await browser.context.newPage();
  await page.setViewportSize(viewport);
  const log = new GameLog(page);

  // The manifest and its icons.
  const manifest = JSON.parse(await (await fetch(base + 'crumb.webmanifest')).text());
  for (const key of ['name', 'short_name', 'description', 'start_url', 'display', 'orientation',
    'background_color', 'theme_color']) if (!manifest[key]) throw new Error(`the manifest has no ${key}`);
  if (!manifest.icons.some((i) => i.purpose === 'maskable')) throw new Error('no maskable icon');
  for (const icon of manifest.icons) {
    const res = await fetch(base + icon.src);
    if (!res.ok) throw new Error(`icon ${icon.src}: ${res.status}`);
    const png = Buffer.from(await res.arrayBuffer());
    const size = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;  // the PNG's IHDR
    if (size !== icon.sizes) throw new Error(`icon ${icon.src} is ${size}, the manifest says ${icon.sizes}`);
  }

  const url = server.url + '?args=' + encodeURIComponent('--trace anim');
  await page.goto(url);
  await log.wait('scene: MainScene11', 30000);
  const registered = await page.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then(() => true),
    new Promise((resolve) => setTimeout(() => resolve(false), 15000))]));
  if (!registered) throw new Error('the page registered no service worker within 15 s');
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 15000 });
  // Chromium's own verdict on whether it would offer to install the page as an app.
  const install = await (await page.context().newCDPSession(page)).send('Page.getInstallabilityErrors');
  if (install.installabilityErrors.length) {
    throw new Error('Chromium would not offer to install the page: ' +
      install.installabilityErrors.map((e) => e.errorId).join(', '));
  }

  // Keeping the saves: asked once on the first visit, the answer one of the game's own lines.
  await log.wait(kKeptLine, 10000).catch(() => {
    throw new Error('no line with the browser\'s answer on keeping the saves ("info: saves: persistent storage ...")');
  });
  const firstVisit = await page.evaluate(() => window.crumbAsked);
  if (firstVisit.persist !== 1) throw new Error(`the first visit asked to keep the saves ${firstVisit.persist} times, not once`);
  // Nothing asked of the screen before the player touches the game.
  if (firstVisit.fullscreen || firstVisit.wakeLocks) {
    throw new Error(`full screen asked ${firstVisit.fullscreen} and the wake lock ${firstVisit.wakeLocks} times before any tap`);
  }

  const surface = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const s = getComputedStyle(c);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    c.dispatchEvent(menu);
    return { touch: s.touchAction, overscroll: s.overscrollBehavior, userSelect: s.userSelect,
      bodyOverscroll: getComputedStyle(document.body).overscrollBehavior, menuPrevented: menu.defaultPrevented };
  });
  if (surface.touch !== 'none') throw new Error(`touch-action is ${surface.touch}`);
  if (!/^none( none)?$/.test(surface.overscroll)) throw new Error(`overscroll-behavior is ${surface.overscroll}`);
  if (!surface.menuPrevented) throw new Error('a long press would open the browser menu (contextmenu not prevented)');

  // Offline: the whole game from the cache.
  await browser.context.setOffline(true);
  let from = log.mark();
  const from0 = from;
  await page.reload();
  await log.wait('scene: MainScene11', 30000, from);
  await log.wait('anim: play play button pulse', 20000, from);
  from = log.mark();
  const p = gamePoint(viewport, 0.43, 0.833);
  const cdp = await page.context().newCDPSession(page);
  await touch(cdp, p);
  await log.wait('scene: SelectionScene', 20000, from);

  // Asked once per install: the reload neither asks nor logs again.
  const again = await page.evaluate(() => window.crumbAsked);
  if (again.persist !== 0) throw new Error(`the second visit asked to keep the saves again (${again.persist} times)`);
  if (log.lines.slice(from0).some((l) => kKeptLine.test(l))) throw new Error('the second visit logged the saves\' answer again');

  // The first tap: full screen and the screen kept awake.
  const screen = () => page.evaluate(() => ({ ...window.crumbAsked, full: !!document.fullscreenElement }));
  let s = await screen();
  if (s.fullscreen !== 1 || !s.full) throw new Error(`the first tap asked for full screen ${s.fullscreen} times (full screen: ${s.full})`);
  if (s.held !== 1) throw new Error(`after the first tap the page holds ${s.held} wake locks, not one`);
  await page.evaluate(() => window.crumbSetHidden(true));
  await page.waitForTimeout(100);
  s = await screen();
  if (s.held !== 0) throw new Error('the wake lock was kept while the tab was hidden');
  await page.evaluate(() => window.crumbSetHidden(false));
  await page.waitForTimeout(100);
  s = await screen();
  if (s.held !== 1) throw new Error('the wake lock was not taken again when the tab showed');
  // Leaving full screen on purpose: the next tap does not pull the player back in.
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForTimeout(800);
  await touch(cdp, gamePoint(viewport, 0.5, 0.04));
  await page.waitForTimeout(200);
  s = await screen();
  if (s.fullscreen !== 1 || s.full) throw new Error('a tap after leaving full screen went back to full screen');
  console.log('ok   app: manifest and icons, service worker, offline reload to the selection screen by touch, ' +
    'no long-press menu, touch-action and overscroll-behavior none, saves kept asked once and logged, ' +
    'full screen and the wake lock from the first tap, the lock let go while hidden, installable');
} catch (e) {
  failed = e;
  console.log(`FAIL app: ${e.message}`);
} finally {
  await browser.context.setOffline(false).catch(() => {});
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);

// A finger's tap through the browser's input pipeline.
async function touch(cdp, p) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await new Promise((resolve) => setTimeout(resolve, 80));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
