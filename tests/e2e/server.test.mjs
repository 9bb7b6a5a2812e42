// The web server: files by the right type, brotli or gzip when asked, revalidation, and no
// way out of the site's folder.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { acceptsEncoding, createSiteServer } from '../../src/platform/web/serve.mjs';

let dir, root, server, port;

before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'dragrace-serve-'));
  root = join(dir, 'site');
  mkdirSync(join(root, 'icons'), { recursive: true });
  writeFileSync(join(dir, 'secret.txt'), 'outside the site');
  writeFileSync(join(root, 'index.html'), '<!doctype html><title>t</title>');
  writeFileSync(join(root, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  writeFileSync(join(root, 'game.js'), 'console.log(1)');
  writeFileSync(join(root, 'game.js.gz'), gzipSync('console.log(1)'));
  writeFileSync(join(root, 'game.js.br'), brotliCompressSync('console.log(1)'));
  writeFileSync(join(root, 'only-gz.js'), 'console.log(2)');
  writeFileSync(join(root, 'only-gz.js.gz'), gzipSync('console.log(2)'));
  writeFileSync(join(root, 'icons', 'a b.png'), 'png');
  symlinkSync(join(dir, 'secret.txt'), join(root, 'link.txt'));
  // A plain file whose precompressed sibling is a link out of the site.
  writeFileSync(join(dir, 'secret.txt.gz'), gzipSync('outside the site'));
  writeFileSync(join(root, 'p.txt'), 'inside');
  symlinkSync(join(dir, 'secret.txt.gz'), join(root, 'p.txt.gz'));
  writeFileSync(join(dir, 'secret.txt.br'), brotliCompressSync('outside the site'));
  symlinkSync(join(dir, 'secret.txt.br'), join(root, 'p.txt.br'));
  server = createSiteServer(root);
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  port = server.address().port;
});

after(async () => {
  await new Promise((ok) => server.close(ok));
  rmSync(dir, { recursive: true, force: true });
});

/** A raw request: the path goes out exactly as written (no client-side normalising). */
function get(path, { method = 'GET', headers = {} } = {}) {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('files come with their types, the folder root with its page', async () => {
  for (const [path, type] of [
    ['/', 'text/html; charset=utf-8'],
    ['/index.html', 'text/html; charset=utf-8'],
    ['/game.wasm', 'application/wasm'],
    ['/game.js', 'text/javascript; charset=utf-8'],
    ['/icons/a%20b.png', 'image/png'],
  ]) {
    const r = await get(path);
    assert.equal(r.status, 200, path);
    assert.equal(r.headers['content-type'], type, path);
    assert.equal(r.headers['cache-control'], 'no-cache', path);
  }
});

test('the brotli copy goes to browsers that take it, else the gzip copy', async () => {
  const cases = [
    // [Accept-Encoding, path, expected encoding]
    ['gzip, deflate, br, zstd', '/game.js', 'br'],
    ['br;q=1.0, gzip;q=0.5', '/game.js', 'br'],
    ['gzip, deflate, br;q=0', '/game.js', 'gzip'],
    ['gzip, deflate, br', '/only-gz.js', 'gzip'],
    ['br, gzip;q=0', '/only-gz.js', undefined],
    ['identity', '/game.js', undefined],
  ];
  const decode = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (b) => b };
  const tags = new Set();
  for (const [accept, path, want] of cases) {
    const r = await get(path, { headers: { 'accept-encoding': accept } });
    assert.equal(r.status, 200, `${accept} ${path}`);
    assert.equal(r.headers['content-encoding'], want, `${accept} ${path}`);
    assert.match(decode[want](r.body).toString(), /^console\.log\([12]\)$/, `${accept} ${path}`);
    if (path === '/game.js') tags.add(r.headers.etag);
  }
  assert.equal(tags.size, 3, 'each form of a file has its own tag');
});

test('Accept-Encoding is read by its names and weights', () => {
  assert.equal(acceptsEncoding('gzip, deflate, br', 'br'), true);
  assert.equal(acceptsEncoding('GZIP ; q=0.3', 'gzip'), true);
  assert.equal(acceptsEncoding('gzip;q=0', 'gzip'), false);
  assert.equal(acceptsEncoding('gzip;q=0.000', 'gzip'), false);
  assert.equal(acceptsEncoding('x-gzip', 'gzip'), false);
  assert.equal(acceptsEncoding(undefined, 'gzip'), false);
});

test('the gzip copy goes to browsers that take it, the plain file to the others', async () => {
  const zipped = await get('/game.js', { headers: { 'accept-encoding': 'gzip, deflate' } });
  assert.equal(zipped.headers['content-encoding'], 'gzip');
  assert.equal(gunzipSync(zipped.body).toString(), 'console.log(1)');
  const plain = await get('/game.js');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.body.toString(), 'console.log(1)');
  // Each form has its own tag, and a matching tag gets an empty 304.
  assert.notEqual(zipped.headers.etag, plain.headers.etag);
  const again = await get('/game.js', { headers: { 'accept-encoding': 'gzip', 'if-none-match': zipped.headers.etag } });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
});

test('no request reaches a file outside the site', async () => {
  for (const path of [
    '/../secret.txt', '/%2e%2e/secret.txt', '/icons/..%2f..%2fsecret.txt', '/..%5csecret.txt',
    '/%2e%2e%2f%2e%2e%2fetc%2fpasswd', '/index.html%00.png', '/%E0%A4%A', '/link.txt', '/missing.js', '/icons',
  ]) {
    const r = await get(path);
    assert.ok([400, 404].includes(r.status), `${path} gave ${r.status}`);
    assert.ok(!r.body.toString().includes('outside the site'), path);
  }
});

test('a .gz or .br sibling that leads out of the site is never served', async () => {
  const r = await get('/p.txt', { headers: { 'accept-encoding': 'gzip, br' } });
  assert.equal(r.status, 200);
  assert.equal(r.headers['content-encoding'], undefined);
  assert.equal(r.body.toString(), 'inside');
});

test('only GET and HEAD are served', async () => {
  const head = await get('/game.wasm', { method: 'HEAD' });
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(Number(head.headers['content-length']), 8);
  const post = await get('/index.html', { method: 'POST' });
  assert.equal(post.status, 405);
  assert.equal(post.headers.allow, 'GET, HEAD');
});
