// What the browser tests share: the site served on a free port, Debian's Chromium
// driven by playwright-core, phone-sized touch pages, fingers on the game's buttons,
// and save files to load.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createSiteServer } from '../../src/platform/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const site = resolve(process.env.DRAGRACE_SITE || join(here, '../../build/web/site'));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  return '/usr/bin/chromium';
}

let server, browser;
/** The served site's address, once startBrowser has run. */
export let baseUrl;

/** Serves the site and starts the browser (a test file's `before`). */
export async function startBrowser() {
  assert.ok(existsSync(join(site, 'index.html')), `no web build at ${site}: run make web-build first`);
  server = createSiteServer(site);
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--no-sandbox',
    ],
  });
}

/** Stops the browser and the server (a test file's `after`). */
export async function stopBrowser() {
  await browser?.close();
  await new Promise((ok) => (server ? server.close(ok) : ok()));
}

/** Collects a page's console errors and page errors into `problems`. */
export function watch(page, problems = []) {
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    // DRAGRACE_E2E_CONSOLE=1 shows the game's log while a test runs.
    if (process.env.DRAGRACE_E2E_CONSOLE) console.log(`page: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  return problems;
}

/**
 * A phone held sideways: 844x390 CSS pixels (or `width` x `height`), touch only, at
 * `pixelRatio` device pixels per CSS pixel (phones have 2 to 3; the software renderer
 * here pays for every one).
 */
export async function phonePage(pixelRatio = 2, { width = 844, height = 390 } = {}) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const problems = watch(page);
  return { context, page, problems };
}

export async function open(page, url = baseUrl) {
  await page.goto(url);
  await page.waitForFunction(() => window.dragrace && window.dragrace.firstFrameMs !== null, null, { timeout: 20000 });
  return page.evaluate(() => window.dragrace.firstFrameMs);
}

/** The profile a page's game holds now, as a save file's JSON. */
export async function profileOf(page) {
  return JSON.parse(await page.evaluate(() => window.dragrace.exportSave()));
}

// Saves of a player past the first start: the map's stats panel pays the first-start
// grant to a profile without "firstStart", which would change the balance under test.
export const saveWith = (ints, floats = {}) =>
  JSON.stringify({ format: 'dragrace-profile', version: 1, ints: { firstStart: 1, ...ints }, floats });

// --- Fingers on the game's buttons ---------------------------------------------------------

export class Fingers {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = new Map(); // id -> {x, y}
  }
  points() { return [...this.down].map(([id, p]) => ({ id, x: p.x, y: p.y })); }
  async press(id, at) {
    this.down.set(id, at);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  /** Down and up at once: both reach the game together, between two of its steps. */
  async flick(id, at) {
    const down = [...this.points(), { id, x: at.x, y: at.y }];
    await Promise.all([
      this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: down }),
      this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ id, x: at.x, y: at.y }] }),
    ]);
  }
  async lift(id) {
    const at = this.down.get(id);
    this.down.delete(id);
    // Chromium ends the points a touchEnd lists; the other fingers stay down.
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ id, x: at.x, y: at.y }] });
  }
}

export async function button(page, name) {
  const all = await page.evaluate(() => window.dragrace.buttons());
  return all.find((b) => b.name === name && b.interactable && !b.covered) || null;
}

export const centre = (b) => ({ x: b.x + b.w / 2, y: b.y + b.h / 2 });

export async function waitForScreen(page, name, timeout = 15000) {
  await page.waitForFunction((n) => window.dragrace.screen() === n, name, { timeout });
}

export async function waitForButton(page, name, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const b = await button(page, name);
    if (b) return b;
    if (Date.now() > end) {
      const names = (await page.evaluate(() => window.dragrace.buttons())).map((x) => x.name);
      throw new Error(`no button "${name}" on "${await page.evaluate(() => window.dragrace.screen())}"; there are: ${names.join(', ')}`);
    }
    await page.waitForTimeout(50);
  }
}

export async function tap(fingers, name, id = 1) {
  const b = await waitForButton(fingers.page, name);
  await fingers.press(id, centre(b));
  await fingers.page.waitForTimeout(60);
  await fingers.lift(id);
}

/** The game clock in seconds. */
export const gameTime = (page) => page.evaluate(() => window.dragrace.gameTime());

/**
 * Every button a finger can reach on the screen now is at least `minSide` CSS pixels a
 * side and 8 from its neighbours, the page's menu button (☰, over the game) among them.
 */
export async function expectThumbSizedButtons(page, minSide, where) {
  const all = (await page.evaluate(() => window.dragrace.buttons())).filter((b) => !b.covered);
  assert.ok(all.length > 0, `${where}: no buttons`);
  const toggle = await page.evaluate(() => {
    const t = document.getElementById('menu-toggle');
    if (!t || t.hidden) return null;
    const r = t.getBoundingClientRect();
    return { name: 'the page menu (☰)', x: r.left, y: r.top, w: r.width, h: r.height };
  });
  if (toggle) all.push(toggle);
  for (const b of all)
    assert.ok(b.w >= minSide - 0.01 && b.h >= minSide - 0.01, `${where}: ${b.name} is ${b.w.toFixed(1)}x${b.h.toFixed(1)}`);
  for (let i = 0; i < all.length; ++i)
    for (let j = i + 1; j < all.length; ++j) {
      const a = all[i], b = all[j];
      const gap = Math.max(b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h));
      assert.ok(gap >= 8 - 0.01, `${where}: ${a.name} and ${b.name} are ${gap.toFixed(1)} px apart`);
    }
}
