// The page as an app on a phone: its manifest names icons that exist at the sizes it
// states; its service worker registers, and with the network off a reload reaches the
// main menu and, by touch, the selection screen; a long press opens no menu; the
// game's surface takes no browser gesture.   node tools/web/app-test.mjs
import { startServer, launch, GameLog, gamePoint } from './browser.mjs';

const viewport = { width: 844, height: 390 };
const server = await startServer();
const browser = await launch();
let failed = null;
const base = server.url.replace(/crumb\.html$/, '');
try {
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
  await page.reload();
  await log.wait('scene: MainScene11', 30000, from);
  await log.wait('anim: play play button pulse', 20000, from);
  from = log.mark();
  const p = gamePoint(viewport, 0.43, 0.833);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await log.wait('scene: SelectionScene', 20000, from);
  console.log('ok   app: manifest and icons, service worker, offline reload to the selection screen by touch, ' +
    'no long-press menu, touch-action and overscroll-behavior none');
} catch (e) {
  failed = e;
  console.log(`FAIL app: ${e.message}`);
} finally {
  await browser.context.setOffline(false).catch(() => {});
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
