// The page in headless Chromium, played as a child would: a touch on play reaches
// the selection screen, a touch on a fruit the first cooking scene, whose picture
// is checked to be drawn; an unlock earned by a rewarded video is still there after
// a reload.   node tools/web/browser-test.mjs [--viewport WxH] [--mouse] [--shots DIR]
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { startServer, launch, GameLog, gamePoint } from './browser.mjs';

const opts = { viewport: '844x390', mouse: false, shots: null, scale: 3 };
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a === '--viewport') opts.viewport = process.argv[++i];
  else if (a === '--mouse') opts.mouse = true;
  else if (a === '--shots') opts.shots = process.argv[++i];
  else if (a === '--scale') opts.scale = Number(process.argv[++i]);
  else { console.error(`browser-test: unknown argument ${a}`); process.exit(2); }
}
const [width, height] = opts.viewport.split('x').map(Number);
const viewport = { width, height };
const how = opts.mouse ? 'mouse' : 'touch';
const name = `${how} ${opts.viewport}`;
if (opts.shots) mkdirSync(opts.shots, { recursive: true });

// Where things are in the game's picture (fractions of its width and height).
const kPlay = [0.43, 0.833];
const kHeart = [0.306, 0.33];
const kApple = [0.153, 0.40];
const kSaves = '/libsdl/CrumbStudio/Crumb/prefs.json';

const server = await startServer();
const browser = await launch();
let failed = null;
try {
  const page = await browser.context.newPage();
  await page.setViewportSize(viewport);
  const log = new GameLog(page);
  const tap = async ([fx, fy]) => {
    const p = gamePoint(viewport, fx, fy);
    if (opts.mouse) await page.mouse.click(p.x, p.y, { delay: 60 });
    else await tapTouch(page, p);
  };
  const shot = async (file) => {
    if (opts.shots) await page.screenshot({ path: join(opts.shots, `${how}-${opts.viewport}-${file}.png`) });
  };

  // The game's own arguments from the address: its animation lines tell when play is live.
  const url = server.url + '?args=' + encodeURIComponent('--trace anim');
  await page.goto(url);
  await log.wait('scene: MainScene11', 30000);
  await log.wait('RewardedVideo ad loaded', 15000);
  await shot('menu');

  // The heart sticker: a rewarded video, then the unlock is saved.
  let from = log.mark();
  await tap(kHeart);
  await log.wait('Video completed', 15000, from);
  await page.waitForTimeout(1500);  // the save, then the copy to the browser's storage
  await page.reload();
  from = log.mark();
  await log.wait('scene: MainScene11', 30000, from);
  const saves = await page.evaluate((path) => {
    try { return Module.FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return 'unreadable: ' + e; }
  }, kSaves);
  if (!/"bonus heart"\s*:\s*1/.test(saves)) throw new Error(`the unlock did not survive the reload: ${saves}`);
  await log.wait('anim: play play button pulse', 20000, from);
  await shot('menu-after-reload');

  from = log.mark();
  await tap(kPlay);
  await log.wait('scene: SelectionScene', 20000, from);
  await page.waitForTimeout(1500);
  await shot('selection');
  from = log.mark();
  await tap(kApple);
  await log.wait('scene: Scene3', 20000, from);
  await page.waitForTimeout(2500);
  await shot('scene3');
  const picture = await page.screenshot();
  const colours = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | d[i + 2] >> 3);
    return seen.size;
  }, picture.toString('base64'));
  if (colours < 200) throw new Error(`the first cooking scene looks blank: ${colours} colours on screen`);
  const errors = log.lines.filter((l) => l.startsWith('pageerror') || /\] error: /.test(l));
  if (errors.length) throw new Error('errors on the page:\n  ' + errors.join('\n  '));
  console.log(`ok   browser ${name}: menu, unlock kept over a reload, selection, Scene3 (${colours} colours)`);
} catch (e) {
  failed = e;
  console.log(`FAIL browser ${name}: ${e.message}`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);

// A touch as a finger makes it: touchstart, a short hold, touchend, through the
// browser's input pipeline (CDP), not a synthetic DOM event.
async function tapTouch(page, p) {
  const cdp = await page.context().newCDPSession(page);
  const point = [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
