// The game's icon, drawn in code, and a small PNG writer (a palette where the image has
// at most 256 colours, else RGB or RGBA; row filters; zlib from Node).
import { deflateSync } from 'node:zlib';

const CRC_TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// Rows filtered with one filter for the whole image (0 none, 1 sub, 2 up, 3 average,
// 4 Paeth): whichever deflates smallest is kept.
function filterRows(width, height, channels, pixel, type) {
  const stride = width * channels;
  const raw = Buffer.alloc((stride + 1) * height);
  const row = new Uint8Array(stride), prev = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) for (let c = 0; c < channels; c++) row[x * channels + c] = pixel(x, y, c);
    const o = y * (stride + 1);
    raw[o] = type;
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], cc = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (type === 1) p = a;
      else if (type === 2) p = b;
      else if (type === 3) p = (a + b) >> 1;
      else if (type === 4) {
        const e = a + b - cc, da = Math.abs(e - a), db = Math.abs(e - b), dc = Math.abs(e - cc);
        p = da <= db && da <= dc ? a : db <= dc ? b : cc;
      }
      raw[o + 1 + i] = (row[i] - p) & 0xff;
    }
    prev.set(row);
  }
  return raw;
}

/**
 * PNG file bytes of an RGBA image (rows from the top), stored losslessly in the
 * smallest of its forms: indices into a palette where it has at most 256 colours (one
 * byte a pixel, and a transparency entry per colour where any is see-through), else
 * RGB when opaque, else RGBA.
 */
export function encodePng(width, height, rgba) {
  let opaque = true;
  for (let i = 3; i < rgba.length; i += 4) if (rgba[i] !== 255) opaque = false;
  const count = width * height;
  const key = new Uint32Array(count);
  const seen = new Map(); // colour -> pixels of it
  for (let p = 0; p < count; p++) {
    const o = p * 4;
    key[p] = ((rgba[o] << 24) | (rgba[o + 1] << 16) | (rgba[o + 2] << 8) | rgba[o + 3]) >>> 0;
    seen.set(key[p], (seen.get(key[p]) || 0) + 1);
    if (seen.size > 256) break;
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel or per index
  const extra = [];
  let channels, pixel;
  if (seen.size <= 256) {
    // The commonest colours first: the transparency chunk can stop at the last
    // see-through one.
    const colours = [...seen].sort((a, b) => b[1] - a[1] || a[0] - b[0]).map(([c]) => c);
    const index = new Map(colours.map((c, i) => [c, i]));
    const plte = Buffer.alloc(colours.length * 3);
    colours.forEach((c, i) => { plte[i * 3] = c >>> 24; plte[i * 3 + 1] = (c >>> 16) & 255; plte[i * 3 + 2] = (c >>> 8) & 255; });
    extra.push(chunk('PLTE', plte));
    if (!opaque) {
      let last = 0;
      colours.forEach((c, i) => { if ((c & 255) !== 255) last = i + 1; });
      extra.push(chunk('tRNS', Buffer.from(colours.slice(0, last).map((c) => c & 255))));
    }
    header[9] = 3;
    channels = 1;
    const indices = Uint8Array.from(key, (c) => index.get(c));
    pixel = (x, y) => indices[y * width + x];
  } else {
    header[9] = opaque ? 2 : 6; // RGB or RGBA
    channels = opaque ? 3 : 4;
    pixel = (x, y, c) => rgba[(y * width + x) * 4 + c];
  }
  let idat = null;
  for (let type = 0; type < 5; type++) {
    const packed = deflateSync(filterRows(width, height, channels, pixel, type), { level: 9 });
    if (!idat || packed.length < idat.length) idat = packed;
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    ...extra,
    chunk('IDAT', idat),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// A sunset in flat bands, top to bottom. Flat areas keep the icons small (a palette
// of about 130 colours, the edges' blends included) and stay crisp at every size.
const SKY = [[22, 24, 54], [44, 32, 82], [84, 40, 104], [136, 48, 108], [190, 60, 102], [232, 88, 96]];

/**
 * Colour of the icon at (u, v), both 0..1 from the top left: a banded evening sky with
 * a sun sliced towards the horizon, a strip running to the horizon with its centre
 * line, and the finish line across it. The whole square is painted, so the icon also
 * works masked to a circle.
 */
function iconColour(u, v) {
  const horizon = 0.5;
  if (v < horizon) {
    if (Math.hypot(u - 0.5, v - horizon) < 0.25) {
      // The sun's lower half cut by gaps that widen towards the horizon.
      const t = (v - (horizon - 0.25)) / 0.25; // 0 at its top, 1 at the horizon
      const slice = (t - 0.5) * 10;            // five slices below its middle
      const inGap = slice > 0 && slice % 1 > 0.8 - 0.12 * Math.floor(slice);
      if (!inGap) return t < 0.55 ? [255, 222, 104] : [255, 178, 74];
    }
    return SKY[Math.min(SKY.length - 1, Math.floor(Math.pow(v / horizon, 0.8) * SKY.length))];
  }
  const d = (v - horizon) / (1 - horizon); // 0 at the horizon, 1 at the bottom
  const half = 0.035 + 0.5 * d;             // half width of the strip
  const x = u - 0.5;
  if (Math.abs(x) > half) return [24, 40, 34]; // verge
  // Finish line: a checkered band just below the horizon.
  if (d > 0.1 && d < 0.22) {
    const cu = Math.floor(((x / half) + 1) * 4);
    const cv = Math.floor((d - 0.1) / 0.06);
    return (cu + cv) % 2 ? [245, 245, 245] : [22, 22, 26];
  }
  // Centre dashes, spaced evenly in depth.
  const depth = 1 / (d + 0.08);
  if (Math.abs(x) < 0.012 + 0.02 * d && Math.floor(depth * 1.2) % 2 === 0 && d > 0.22) return [250, 214, 70];
  if (Math.abs(Math.abs(x) - half * 0.92) < 0.008 + 0.01 * d) return [236, 236, 236]; // edge lines
  return [58, 60, 68];
}

/** The icon as RGBA pixels, four samples per pixel along each axis. */
export function drawIcon(size) {
  const rgba = new Uint8Array(size * size * 4);
  const n = 4;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const acc = [0, 0, 0];
      for (let sy = 0; sy < n; sy++)
        for (let sx = 0; sx < n; sx++) {
          const c = iconColour((x + (sx + 0.5) / n) / size, (y + (sy + 0.5) / n) / size);
          acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2];
        }
      const o = (y * size + x) * 4;
      rgba[o] = Math.round(acc[0] / (n * n));
      rgba[o + 1] = Math.round(acc[1] / (n * n));
      rgba[o + 2] = Math.round(acc[2] / (n * n));
      rgba[o + 3] = 255;
    }
  }
  return rgba;
}
