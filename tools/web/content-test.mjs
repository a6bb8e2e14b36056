// The scenes' content packages over a bad network (tools/web/content-loader.js): the
// loading screen waits, its bar full, while a package's fetches fail or come short; the
// game says so in one line, keeps trying, and opens the scene whole once the network is
// back. And a scene opened from the page's address has its packages before it starts.
//   node tools/web/content-test.mjs
import { startServer, launch, GameLog } from './browser.mjs';

const viewport = { width: 1024, height: 768 };
const problems = (log, from = 0) => log.lines.slice(from)
  .filter((l) => l.startsWith('pageerror') || /\] (error|fatal)/.test(l));
const scenesSeen = (log) => log.lines.filter((l) => /\] scene: /.test(l)).map((l) => l.split('scene: ')[1]);

async function withPage(server, fn) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await page.setViewportSize(viewport);
    const log = new GameLog(page);
    await fn(page, log);
  } finally {
    await browser.close();
  }
}

const cases = [
  {
    name: 'a network that fails, then sends a package short, then comes back',
    run: (server) => withPage(server, async (page, log) => {
      let network = 'down';
      const short = new Set();
      await page.route('**/packages/*.data', (route) => {
        const file = new URL(route.request().url()).pathname;
        if (network === 'down') return route.abort('internetdisconnected');
        if (network === 'short' && !short.has(file)) {
          short.add(file);
          return route.fulfill({ status: 200, contentType: 'application/octet-stream', body: Buffer.alloc(64) });
        }
        return route.continue();
      });
      // The loading screen for Scene3, first thing: nothing of its content is in.
      await page.goto(`${server.url}?args=` + encodeURIComponent('--scene LoadingScene --scene-number 2'));
      await log.wait('Loading The Desired Scene', 30000);
      await log.wait('could not be fetched', 30000);
      await page.waitForTimeout(4000);
      const waiting = scenesSeen(log);
      if (waiting.join() !== 'LoadingScene') throw new Error(`with the network down the game went on: ${waiting.join(', ')}`);
      network = 'short';
      await page.waitForTimeout(9000);
      if (scenesSeen(log).join() !== 'LoadingScene') throw new Error(`a package sent short opened the scene: ${scenesSeen(log).join(', ')}`);
      if (short.size === 0) throw new Error('no package was asked for again after the network came back');
      network = 'up';
      await log.wait('scene: Scene3', 30000);
      const said = log.lines.filter((l) => l.includes('could not be fetched'));
      if (said.length !== 1) throw new Error(`${said.length} lines about the failed fetches, not one:\n  ${said.join('\n  ')}`);
      if (log.lines.filter((l) => l.includes('Loading The Desired Scene')).length !== 1)
        throw new Error('the loading screen left more than once');
      const bad = problems(log);
      if (bad.length) throw new Error('errors on the page:\n  ' + bad.join('\n  '));
    }),
  },
  {
    name: 'a scene opened from the address',
    run: (server) => withPage(server, async (page, log) => {
      await page.goto(`${server.url}?args=` + encodeURIComponent('--scene Scene66'));
      await log.wait('scene: Scene66', 60000);
      await page.waitForTimeout(1500);
      if (scenesSeen(log)[0] !== 'Scene66') throw new Error(`the first scene was ${scenesSeen(log)[0]}`);
      const bad = problems(log);
      if (bad.length) throw new Error('errors on the page:\n  ' + bad.join('\n  '));
    }),
  },
];

const server = await startServer();
let failed = 0;
try {
  for (const c of cases) {
    try {
      await c.run(server);
      console.log(`ok   content: ${c.name}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL content: ${c.name}: ${e.message}`);
    }
  }
} finally {
  server.stop();
}
process.exit(failed ? 1 : 0);
