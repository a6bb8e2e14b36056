// Pictures of the parental gate as the page shows it, over the main menu, one per
// language: node tools/web/gate-shots.mjs DIR [LANG...] (every language when none
// is named). Beside scripts/gate-shots' desktop pictures they show the two draw the
// same words the same way (Arabic joined, right to left).
import { join } from 'node:path';
import { mkdirSync } from 'node:fs';
import { startServer, launch, GameLog, gamePoint } from './browser.mjs';

const [dir, ...named] = process.argv.slice(2);
if (!dir) { console.error('usage: node tools/web/gate-shots.mjs DIR [LANG...]'); process.exit(2); }
const langs = named.length ? named : ['en', 'es', 'fr', 'de', 'pt', 'it', 'pl', 'tr', 'ru', 'ar', 'hi', 'ja', 'zh', 'id'];
const viewport = { width: 900, height: 600 };  // the desktop pictures' size
const kRateUs = [0.9367, 0.09];
mkdirSync(dir, { recursive: true });
const server = await startServer();
const browser = await launch();
try {
  for (const lang of langs) {
    const page = await browser.context.newPage();
    await page.setViewportSize(viewport);
    const log = new GameLog(page);
    await page.goto(server.url + '?args=' + encodeURIComponent(`--parental-gate --seed 7 --lang ${lang}`));
    await log.wait('scene: MainScene11', 30000);
    await page.waitForTimeout(1000);
    const p = gamePoint(viewport, ...kRateUs);
    await page.mouse.click(p.x, p.y, { delay: 60 });
    await page.waitForTimeout(1000);
    await page.screenshot({ path: join(dir, `${lang}.png`) });
    await page.close();
  }
} finally {
  await browser.close();
  server.stop();
}
console.log(`tools/web/gate-shots: ${langs.length} pictures in ${dir}`);
