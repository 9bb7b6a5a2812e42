// A small static server for the web build: right MIME types (wasm streams only as
// application/wasm), the precompressed .br or .gz copies when the browser takes them,
// revalidation headers the service worker can rely on, and no path outside the root.
// Usage: node serve.mjs ROOT   (HOST and PORT from the environment; 127.0.0.1:8080)
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { extname, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.ico': 'image/x-icon',
};

/** The file a URL path names inside `root`, or null when it would leave the root. */
export function resolveInRoot(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0') || path.includes('\\')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const full = resolve(root, '.' + (path.startsWith('/') ? path : '/' + path));
  if (full !== root && !full.startsWith(root + sep)) return null;
  return full;
}

/**
 * The real path of `path` (symbolic links resolved) when it is a regular file inside
 * `realRoot`, else null: a link must not lead out of the root.
 */
async function realFileInRoot(path, realRoot) {
  let real;
  try {
    real = await fs.realpath(path);
  } catch {
    return null;
  }
  if (real !== realRoot && !real.startsWith(realRoot + sep)) return null;
  try {
    return (await fs.stat(real)).isFile() ? real : null;
  } catch {
    return null;
  }
}

// The precompressed copies, smallest first: brotli, then gzip.
const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

/** Whether an Accept-Encoding header takes `name` (named, with a weight above 0). */
export function acceptsEncoding(header, name) {
  for (const part of String(header || '').split(',')) {
    const [token, ...params] = part.trim().toLowerCase().split(';');
    if (token.trim() !== name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  }
  return false;
}

function send(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

export function createSiteServer(rootDir) {
  const root = resolve(rootDir);
  return createServer(async (req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.setHeader('Allow', 'GET, HEAD');
        return send(res, 405, 'Method not allowed\n');
      }
      const file = resolveInRoot(root, req.url || '/');
      if (!file) return send(res, 400, 'Bad path\n');
      const realRoot = await fs.realpath(root);
      const real = await realFileInRoot(file, realRoot);
      if (!real) return send(res, 404, 'Not found\n');
      const info = await fs.stat(real);

      const headers = {
        'Content-Type': TYPES[extname(real).toLowerCase()] || 'application/octet-stream',
        // One build's files keep their names, so browsers revalidate each time (cheap
        // with the ETag); offline play comes from the service worker's cache.
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
        Vary: 'Accept-Encoding',
      };
      let body = real;
      let size = info.size;
      let mtime = info.mtimeMs;
      for (const { name, suffix } of ENCODINGS) {
        if (!acceptsEncoding(req.headers['accept-encoding'], name)) continue;
        // The sibling is a path of its own: it may be a link out of the root too.
        const packedReal = await realFileInRoot(real + suffix, realRoot);
        if (!packedReal) continue;
        const packed = await fs.stat(packedReal);
        body = packedReal;
        size = packed.size;
        mtime = packed.mtimeMs;
        headers['Content-Encoding'] = name;
        break;
      }
      const coding = headers['Content-Encoding'];
      const etag = `"${size.toString(16)}-${Math.floor(mtime).toString(16)}${coding ? '-' + coding : ''}"`;
      headers.ETag = etag;
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers);
        return res.end();
      }
      headers['Content-Length'] = size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') return res.end();
      createReadStream(body).on('error', () => res.destroy()).pipe(res);
    } catch {
      if (!res.headersSent) send(res, 500, 'Server error\n');
      else res.destroy();
    }
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const root = process.argv[2];
  if (!root) {
    console.error('usage: node serve.mjs ROOT');
    process.exit(2);
  }
  const host = process.env.HOST || '127.0.0.1';
  const port = Number(process.env.PORT || 8080);
  createSiteServer(root).listen(port, host, () => {
    let where = [host];
    if (host === '0.0.0.0') {
      // Listening on every interface: name the addresses a phone on the network can use.
      where = Object.values(networkInterfaces()).flat()
        .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
      if (!where.length) where = ['127.0.0.1'];
    }
    for (const h of where) console.log(`Drag Race on http://${h}:${port}/`);
    console.log('Ctrl-C stops the server.');
  });
}
