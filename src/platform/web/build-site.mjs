// Assembles the web site of one build: the page, the game's JS and wasm, icons
// drawn in code, the manifest, the service worker with this build's file list and
// cache version, and a gzip and a brotli copy of every file for the server to send.
// Usage: node build-site.mjs --page DIR --game DIR --out DIR
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';
import { drawIcon, encodePng } from './png.mjs';

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['page', 'game', 'out'])
  if (!args[need]) { console.error(`build-site: missing --${need}`); process.exit(2); }

const out = args.out;
rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, 'icons'), { recursive: true });

const files = new Map(); // site path -> bytes
for (const name of ['index.html', 'page.css', 'page.js']) files.set(name, readFileSync(join(args.page, name)));
for (const name of ['dragrace.js', 'dragrace.wasm']) files.set(name, readFileSync(join(args.game, name)));
for (const size of [192, 512]) files.set(`icons/icon-${size}.png`, encodePng(size, size, drawIcon(size)));

const manifest = {
  name: 'Drag Race',
  short_name: 'Drag Race',
  description: 'Drag racing with a hand-shifted gearbox.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  background_color: '#14161c',
  theme_color: '#14161c',
  icons: [192, 512].map((s) => ({ src: `icons/icon-${s}.png`, sizes: `${s}x${s}`, type: 'image/png', purpose: 'any maskable' })),
};
files.set('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 1)));

// The cache version follows the content, so a rebuild with no change keeps the
// players' cache and any change replaces it.
const hash = createHash('sha256');
for (const [name, bytes] of [...files].sort(([a], [b]) => a.localeCompare(b))) hash.update(name).update(bytes);
const version = hash.digest('hex').slice(0, 16);
// The page names its version (the hash was taken over the page with the placeholder).
files.set('index.html', Buffer.from(files.get('index.html').toString('utf8').replace('@VERSION@', version)));
const cached = ['./', ...files.keys()];
const sw = readFileSync(join(args.page, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(cached));
files.set('sw.js', Buffer.from(sw));

const sizes = {};
for (const [name, bytes] of files) {
  writeFileSync(join(out, name), bytes);
  const gz = gzipSync(bytes, { level: 9 });
  writeFileSync(join(out, name + '.gz'), gz);
  const br = brotliCompressSync(bytes, {
    params: { [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY, [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  writeFileSync(join(out, name + '.br'), br);
  sizes[name] = { bytes: bytes.length, gzip: gz.length, brotli: br.length };
}
writeFileSync(join(out, 'version.txt'), version + '\n');
const total = Object.values(sizes).reduce((a, s) => a + s.gzip, 0);
const totalBr = Object.values(sizes).reduce((a, s) => a + s.brotli, 0);
const cell = (v) => String(v).padStart(9);
const table = Object.entries(sizes).map(([n, s]) => `${n.padEnd(24)} ${cell(s.bytes)} ${cell(s.gzip)} ${cell(s.brotli)}`);
writeFileSync(join(out, '..', 'site-sizes.txt'),
  [`${'file'.padEnd(24)} ${cell('bytes')} ${cell('gzip')} ${cell('brotli')}`, ...table,
    `${'total'.padEnd(24)} ${cell('')} ${cell(total)} ${cell(totalBr)}`, ''].join('\n'));
console.log(`build-site: ${out} version ${version}, ${files.size} files, ${(total / 1024).toFixed(1)} KiB gzipped, ` +
  `${(totalBr / 1024).toFixed(1)} KiB as brotli`);
