// Screenshots of scenes as the page shows them: node tools/web/shots.mjs DIR WxH SCENE...
import { join } from 'node:path';
import { mkdirSync } from 'node:fs';
import { startServer, launch, GameLog } from './browser.mjs';

const [dir, size, ...scenes] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
mkdirSync(dir, { recursive: true });
const server = await startServer();
const browser = await launch();
try {
  for (const scene of scenes) {
    const page = await browser.context.newPage();
    await page.setViewportSize({ width, height });
    const log = new GameLog(page);
    await page.goto(server.url + '?args=' + encodeURIComponent(`--scene ${scene}`));
    await log.wait(`scene: ${scene}`, 30000).catch(() => {});
    await page.waitForTimeout(3000);
    await page.screenshot({ path: join(dir, `${scene}-${size}.png`) });
    await page.close();
  }
} finally {
  await browser.close();
  server.stop();
}
