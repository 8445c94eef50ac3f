// Serves the browser build's folder over HTTP with the types browsers insist on (WebAssembly must be
// application/wasm), gzip where the browser takes it, and nothing outside the folder.
// Usage: node web/serve.mjs --root DIR [--host ADDR] [--port N]
import { createServer } from 'node:http';
import { promises as fs } from 'node:fs';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png', '.css': 'text/css',
};
const kCompressed = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.svg', '.css']);

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const root = path.resolve(option('--root', '.'));
const host = option('--host', '127.0.0.1');
const port = Number(option('--port', '8080'));
const gzipped = new Map();  // path -> { mtime, body }

async function resolveFile(urlPath) {
  let decoded;
  try { decoded = decodeURIComponent(urlPath); } catch { return null; }
  if (decoded.includes('\0')) return null;
  let file = path.join(root, path.normalize(decoded));
  if (decoded.endsWith('/')) file = path.join(file, 'index.html');
  // Links inside the folder may not lead out of it.
  const real = await fs.realpath(file).catch(() => null);
  const realRoot = await fs.realpath(root);
  if (!real || (real !== realRoot && !real.startsWith(realRoot + path.sep))) return null;
  const stat = await fs.stat(real).catch(() => null);
  return stat && stat.isFile() ? { file: real, stat } : null;
}

const server = createServer(async (req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const found = await resolveFile(new URL(req.url, 'http://x').pathname);
  if (!found) {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const ext = path.extname(found.file);
  const headers = { 'Content-Type': kTypes[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                    'X-Content-Type-Options': 'nosniff' };
  let body = await fs.readFile(found.file);
  if (kCompressed.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    let entry = gzipped.get(found.file);
    if (!entry || entry.mtime !== found.stat.mtimeMs) {
      entry = { mtime: found.stat.mtimeMs, body: gzipSync(body, { level: 9 }) };
      gzipped.set(found.file, entry);
    }
    body = entry.body;
    headers['Content-Encoding'] = 'gzip';
    headers.Vary = 'Accept-Encoding';
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
});

server.listen(port, host, () => {
  const { port: bound } = server.address();
  console.log(`serving ${root} on http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${bound}/`);
  if (host === '0.0.0.0') {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list) if (a.family === 'IPv4' && !a.internal) console.log(`  on this network: http://${a.address}:${bound}/`);
  }
  if (process.send) process.send({ port: bound });
});
