// The page's sound as browsers allow it: held until the first touch, paused while the
// tab is hidden, back when it shows again. The state is the game's AudioContext's,
// read from the page; the tab is hidden as the browser does it (document.hidden and
// visibilityState, then a visibilitychange event), which headless Chromium cannot.
//   node tools/web/sound-test.mjs
import { startServer, launch, GameLog, gamePoint } from './browser.mjs';

const viewport = { width: 844, height: 390 };
const kWall = [0.6, 0.55];  // a spot of the menu's wall that no button covers

const steps = [
  { does: 'the menu shows, untouched', expect: 'suspended', act: async () => {} },
  { does: 'a first touch', expect: 'running', act: (page) => touch(page, gamePoint(viewport, ...kWall)) },
  { does: 'the tab is hidden', expect: 'suspended', act: (page) => page.evaluate(hideTab, true) },
  { does: 'the tab shows again', expect: 'running', act: (page) => page.evaluate(hideTab, false) },
  { does: 'hidden a second time', expect: 'suspended', act: (page) => page.evaluate(hideTab, true) },
  { does: 'shown a second time', expect: 'running', act: (page) => page.evaluate(hideTab, false) },
];

const server = await startServer();
const browser = await launch({ autoplay: false });
let failed = null;
try {
  const page = await browser.context.newPage();
  await page.setViewportSize(viewport);
  const log = new GameLog(page);
  await page.goto(server.url);
  await log.wait('scene: MainScene11', 30000);
  await page.waitForTimeout(1000);
  const seen = [];
  for (const step of steps) {
    await step.act(page);
    const state = await settled(page, step.expect);
    seen.push(`${step.does}: ${state}`);
    if (state !== step.expect) {
      throw new Error(`${step.does}: the sound is ${state}, not ${step.expect} (so far: ${seen.join('; ')})`);
    }
  }
  const errors = log.lines.filter((l) => l.startsWith('pageerror') || /\] error: /.test(l));
  if (errors.length) throw new Error('errors on the page:\n  ' + errors.join('\n  '));
  console.log('ok   sound: held until the first touch, paused while hidden, back when shown (twice)');
} catch (e) {
  failed = e;
  console.log(`FAIL sound: ${e.message}`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);

// The AudioContext's state once it has had up to two seconds to reach `want`.
async function settled(page, want) {
  let state = 'no sound opened';
  for (let i = 0; i < 20; ++i) {
    state = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no sound opened');
    if (state === want) break;
    await page.waitForTimeout(100);
  }
  return state;
}

// Run in the page: the tab hidden or shown as far as the page can tell.
function hideTab(hidden) {
  if (hidden) {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
  } else {
    delete document.hidden;
    delete document.visibilityState;
  }
  document.dispatchEvent(new Event('visibilitychange'));
}

async function touch(page, p) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
