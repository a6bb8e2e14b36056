// Serves a folder on 127.0.0.1 until stopped: node serve.mjs FOLDER PORT
// Prints "serving http://127.0.0.1:PORT/crumb.html" once it listens.
// CRUMB_SERVE_KBPS=N sends every answer through one shared link of N kbit/s, as a
// phone's network would (tools/web/visits.mjs --kbps). CRUMB_SERVE_GZIP=1 compresses
// what a browser accepts compressed, as most web hosts do (visits.mjs --gzip).
import { createServer } from 'node:http';
import { createGzip } from 'node:zlib';
import { createReadStream, statSync } from 'node:fs';
import { Transform } from 'node:stream';
import { extname, join, normalize, resolve, sep } from 'node:path';

const [folder, portText] = process.argv.slice(2);
const root = resolve(folder);
const port = Number(portText);
if (!Number.isInteger(port) || port < 1 || port > 65535) {
  console.error(`serve: "${portText}" is not a port number`);
  process.exit(2);
}
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
};

const kbps = Number(process.env.CRUMB_SERVE_KBPS) || 0;
const gzip = process.env.CRUMB_SERVE_GZIP === '1';
let linkFreeAt = 0;  // when the shared link has sent what it was given, in ms
const paced = () => new Transform({
  transform(chunk, _encoding, done) {
    const now = Date.now();
    linkFreeAt = Math.max(now, linkFreeAt) + (chunk.length * 8) / kbps;  // kbit/s is bits per ms
    setTimeout(() => done(null, chunk), linkFreeAt - now);
  },
});

const server = createServer((req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith('/')) path += 'crumb.html';
  const file = normalize(join(root, path));
  // Only files inside the folder, never a way out of it.
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end();
    return;
  }
  let size, tag;
  try {
    const st = statSync(file);
    if (!st.isFile()) throw new Error('not a file');
    size = st.size;
    tag = `"${size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  // As a web host does: a file the browser already holds is answered "not modified",
  // so the service worker's copy on a first visit does not download the game again.
  const headers = { 'Cache-Control': 'no-cache', ETag: tag };
  if (req.headers['if-none-match'] === tag) {
    res.writeHead(304, headers).end();
    return;
  }
  const squeeze = gzip && extname(file) !== '.png' && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  res.writeHead(200, {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    ...(squeeze ? { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' } : { 'Content-Length': size }),
    ...headers,
  });
  if (req.method === 'HEAD') return res.end();
  let body = createReadStream(file);
  if (squeeze) body = body.pipe(createGzip({ level: 6 }));
  if (kbps > 0) body = body.pipe(paced());
  body.pipe(res);
});
server.on('error', (e) => {
  console.error(`serve: cannot serve on 127.0.0.1:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${port}/crumb.html`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
