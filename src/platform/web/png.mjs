// The game's icon, drawn in code, and a small PNG writer (RGBA, zlib from Node).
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

/** PNG file bytes of an RGBA image (rows from the top). */
export function encodePng(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) {
    raw[y * (width * 4 + 1)] = 0; // no filter
    Buffer.from(rgba.buffer, rgba.byteOffset + y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);

/**
 * Colour of the icon at (u, v), both 0..1 from the top left: an evening sky, a
 * strip running to the horizon with its centre line, and the finish line across it.
 * The whole square is painted, so the icon also works masked to a circle.
 */
function iconColour(u, v) {
  const horizon = 0.46;
  if (v < horizon) {
    const sky = mix([24, 30, 58], [236, 110, 60], Math.pow(v / horizon, 1.6));
    const sun = Math.hypot(u - 0.5, (v - horizon) * 1.1);
    return sun < 0.17 ? mix([255, 196, 90], sky, Math.max(0, (sun - 0.14) / 0.03)) : sky;
  }
  const d = (v - horizon) / (1 - horizon); // 0 at the horizon, 1 at the bottom
  const half = 0.03 + 0.5 * d;              // half width of the strip
  const x = u - 0.5;
  if (Math.abs(x) > half) return mix([30, 52, 36], [14, 22, 16], d); // verge
  // Finish line: a checkered band just below the horizon.
  if (d > 0.12 && d < 0.24) {
    const cu = Math.floor(((x / half) + 1) * 4);
    const cv = Math.floor((d - 0.12) / 0.06);
    return (cu + cv) % 2 ? [245, 245, 245] : [20, 20, 20];
  }
  // Centre dashes, spaced evenly in depth.
  const depth = 1 / (d + 0.08);
  if (Math.abs(x) < 0.012 + 0.02 * d && Math.floor(depth * 1.2) % 2 === 0 && d > 0.24) return [250, 214, 70];
  if (Math.abs(Math.abs(x) - half * 0.92) < 0.008 + 0.01 * d) return [235, 235, 235]; // edge lines
  return mix([70, 72, 80], [46, 47, 54], d);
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
