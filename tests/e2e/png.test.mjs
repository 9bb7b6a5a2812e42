// The site's PNG writer: every form it picks (palette, with or without transparency;
// RGB; RGBA) reads back as the pixels it was given, and the icons take the palette form.
import assert from 'node:assert/strict';
import test from 'node:test';
import { inflateSync } from 'node:zlib';
import { drawIcon, encodePng } from '../../src/platform/web/png.mjs';

/** A plain PNG reader for 8-bit colour types 2, 3 and 6: { type, width, height, rgba }. */
function decodePng(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  let width = 0, height = 0, type = -1, palette = null, alpha = null;
  const idat = [];
  for (let o = 8; o < bytes.length;) {
    const length = bytes.readUInt32BE(o), name = bytes.toString('ascii', o + 4, o + 8);
    const data = bytes.subarray(o + 8, o + 8 + length);
    if (name === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.equal(data[8], 8, 'bit depth');
      type = data[9];
    } else if (name === 'PLTE') palette = data;
    else if (name === 'tRNS') alpha = data;
    else if (name === 'IDAT') idat.push(data);
    o += 12 + length;
  }
  const channels = { 2: 3, 3: 1, 6: 4 }[type];
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  assert.equal(raw.length, (stride + 1) * height);
  const rows = new Uint8Array(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; i++) {
      const at = y * stride + i;
      const a = i >= channels ? rows[at - channels] : 0, b = y > 0 ? rows[at - stride] : 0;
      const c = i >= channels && y > 0 ? rows[at - stride - channels] : 0;
      const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[at] = (raw[y * (stride + 1) + 1 + i] + pred) & 0xff;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let p = 0; p < width * height; p++) {
    if (type === 3) {
      const k = rows[p];
      assert.ok(k * 3 < palette.length, 'index inside the palette');
      rgba.set([palette[k * 3], palette[k * 3 + 1], palette[k * 3 + 2], alpha && k < alpha.length ? alpha[k] : 255], p * 4);
    } else {
      for (let c = 0; c < 3; c++) rgba[p * 4 + c] = rows[p * channels + c];
      rgba[p * 4 + 3] = channels === 4 ? rows[p * 4 + 3] : 255;
    }
  }
  return { type, width, height, rgba };
}

/** A w×h image whose pixel p has the colour colour(p) (an [r, g, b, a]). */
function image(w, h, colour) {
  const rgba = new Uint8Array(w * h * 4);
  for (let p = 0; p < w * h; p++) rgba.set(colour(p), p * 4);
  return rgba;
}

test('PNGs read back as the pixels written, in the smallest form that holds them', () => {
  const cases = [
    // [what, width, height, pixels, PNG colour type]
    ['one colour', 5, 3, image(5, 3, () => [10, 20, 30, 255]), 3],
    ['256 colours, opaque', 16, 16, image(16, 16, (p) => [p, 255 - p, (p * 7) & 255, 255]), 3],
    ['a few see-through colours', 7, 4, image(7, 4, (p) => [p % 3 * 80, 0, 9, [255, 0, 128][p % 3]]), 3],
    ['257 colours, opaque', 257, 2, image(257, 2, (p) => [p & 255, p >> 8, p % 5, 255]), 2],
    ['257 colours, see-through', 257, 1, image(257, 1, (p) => [p & 255, p >> 8, 0, p === 3 ? 7 : 255]), 6],
    ['noise', 31, 17, image(31, 17, (p) => [(p * 2654435761) >>> 24, (p * 40503) & 255, (p * 97) & 255, 255]), 2],
  ];
  for (const [what, w, h, rgba, type] of cases) {
    const png = decodePng(encodePng(w, h, rgba));
    assert.equal(png.type, type, `${what}: colour type`);
    assert.deepEqual([png.width, png.height], [w, h], what);
    assert.ok(Buffer.from(png.rgba).equals(Buffer.from(rgba)), `${what}: pixels`);
  }
});

test('the icons are palette PNGs of their drawing, small enough for the first visit', () => {
  for (const [size, most] of [[192, 3 * 1024], [512, 7 * 1024]]) {
    const rgba = drawIcon(size);
    const bytes = encodePng(size, size, rgba);
    const png = decodePng(bytes);
    assert.equal(png.type, 3, `icon ${size}`);
    assert.ok(Buffer.from(png.rgba).equals(Buffer.from(rgba)), `icon ${size}: pixels`);
    assert.ok(bytes.length < most, `icon ${size}: ${bytes.length} bytes`);
  }
});
