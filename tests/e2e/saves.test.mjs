// The browser keeps the player's progress: two tabs on one profile, a storage quota
// that is full, and saves that cannot be read, each as a player would meet them.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  baseUrl, Fingers, open, phonePage, profileOf, saveWith, startBrowser, stopBrowser, tap, waitForButton,
  waitForScreen, watch,
} from './browser.mjs';

before(startBrowser);
after(stopBrowser);

const PROFILE_KEY = 'dragrace.profile';
const DAMAGED_PREFIX = 'dragrace.profile.damaged-';

/** The page reports itself hidden, as when the player switches tabs or apps. */
function hide(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

/** What localStorage holds under `key` now, read in `page`. */
function stored(page, key = PROFILE_KEY) {
  return page.evaluate((k) => localStorage.getItem(k), key);
}

/** What localStorage holds under `key` once the game has stopped writing it: the same text
 * for ten frames in a row (a screen opened after an import may still fill in keys, such as
 * the car's rating on the map). */
function settled(page, key = PROFILE_KEY) {
  return page.evaluate((k) => new Promise((done) => {
    let last = localStorage.getItem(k);
    let still = 0;
    const frame = () => {
      const now = localStorage.getItem(k);
      still = now === last ? still + 1 : 0;
      last = now;
      if (still >= 10) done(now);
      else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }), key);
}

/** Buys the BMW E30 at the dealer and goes back to the map, with real taps. */
async function buyTheE30(page) {
  const fingers = new Fingers(page, await page.context().newCDPSession(page));
  await waitForScreen(page, 'Map');
  await tap(fingers, 'GoToDealer');
  await waitForScreen(page, 'CarDealer');
  await tap(fingers, 'purchaseBMW_E30');
  await page.waitForFunction(() => JSON.parse(window.dragrace.exportSave()).ints.carNumber === 3);
  return fingers;
}

// A storage that is full while localStorage holds "e2e.storageFull" (removeItem still works).
const fullStorageShim = () => {
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (this === window.localStorage && this.getItem('e2e.storageFull') !== null)
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    return setItem.call(this, key, value);
  };
};

test('an idle second tab never writes back over what another tab saved', async () => {
  const { context, page: a, problems } = await phonePage(1);
  await open(a);
  assert.equal(await a.evaluate((s) => window.dragrace.importSave(s), saveWith({ money: 10000 })), '');
  await waitForScreen(a, 'Map');

  // Tab B opens the same profile and buys a car.
  const b = await context.newPage();
  watch(b, problems);
  await open(b);
  assert.equal((await profileOf(b)).ints.money, 10000);
  const fingersB = await buyTheE30(b);
  await tap(fingersB, 'GoToMap');
  await waitForScreen(b, 'Map');
  const bought = (await profileOf(b)).ints;
  assert.ok(bought.money < 10000);

  // Tab A, still open, takes it up at its next screen change.
  const fingersA = new Fingers(a, await context.newCDPSession(a));
  await tap(fingersA, 'GoToDealer');
  await waitForScreen(a, 'CarDealer');
  assert.equal((await profileOf(a)).ints.carNumber, 3, 'tab A did not take up the car bought in tab B');
  await tap(fingersA, 'GoToMap');
  await waitForScreen(a, 'Map');

  // B goes away, then A: hidden pages save what they changed, and only that.
  await hide(b);
  await b.close();
  await hide(a);
  await a.close();

  const c = await context.newPage();
  watch(c, problems);
  await open(c);
  const kept = (await profileOf(c)).ints;
  assert.equal(kept.carNumber, 3, 'the car bought in the other tab is gone');
  assert.equal(kept.money, bought.money);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a full storage quota is shown with an export, nothing is lost, and the next change saves', async () => {
  const { context, page, problems } = await phonePage(1);
  await context.addInitScript(fullStorageShim);
  await open(page);
  assert.equal(await page.evaluate((s) => window.dragrace.importSave(s), saveWith({ money: 10000 })), '');
  const before = await settled(page);

  await page.evaluate(() => localStorage.setItem('e2e.storageFull', '1'));
  const fingers = await buyTheE30(page);
  // The purchase could not be written: the notice offers the export, the old save is intact.
  const exportButton = await waitForButton(page, 'ExportSave');
  assert.ok(exportButton.w > 0);
  assert.equal(await stored(page), before);
  const download = page.waitForEvent('download');
  await tap(fingers, 'ExportSave');
  const file = JSON.parse(readFileSync(await (await download).path(), 'utf8'));
  assert.equal(file.ints.carNumber, 3, 'the exported save lacks the car just bought');

  // Room again: the next screen change writes it, and the notice goes.
  await page.evaluate(() => localStorage.removeItem('e2e.storageFull'));
  await tap(fingers, 'GoToMap');
  await waitForScreen(page, 'Map');
  await page.waitForFunction((k) => JSON.parse(localStorage.getItem(k)).ints.carNumber === 3, PROFILE_KEY);
  await page.waitForFunction(() => !window.dragrace.buttons().some((b) => b.name === 'ExportSave'));
  assert.deepEqual(problems, []);
  await context.close();
});

test('every unreadable save is kept, and with no room for a copy the original stays', async () => {
  const { context, page, problems } = await phonePage(1);
  await context.addInitScript(fullStorageShim);
  await open(page);
  const damagedCopies = () =>
    page.evaluate((prefix) => {
      const copies = {};
      for (let i = 0; i < localStorage.length; ++i) {
        const k = localStorage.key(i);
        if (k.startsWith(prefix)) copies[k] = localStorage.getItem(k);
      }
      return copies;
    }, DAMAGED_PREFIX);
  // The text is put in place from a blank page of the site's origin, so no running game
  // saves over it on its way out.
  await context.route('**/e2e-blank', (r) =>
    r.fulfill({ contentType: 'text/html', body: '<!doctype html><link rel="icon" href="data:,">' }));
  const startWith = async (text, { full = false } = {}) => {
    await page.goto(baseUrl + 'e2e-blank');
    await page.evaluate(([k, t, f]) => {
      localStorage.setItem(k, t);
      if (f) localStorage.setItem('e2e.storageFull', '1');
    }, [PROFILE_KEY, text, full]);
    await open(page, baseUrl);
    await waitForScreen(page, 'Map');
  };

  // Two damaged saves in a row: both are kept, each under its own time.
  await startWith('first damage');
  await startWith('{"format":"dragrace-profile","version":1,"ints":{"money":1,"money":2}}');
  let copies = Object.values(await damagedCopies());
  assert.equal(copies.length, 2);
  assert.ok(copies.includes('first damage'));

  // Many more: the newest five stay, the newest of all among them.
  for (let n = 3; n <= 8; ++n) await startWith(`damage ${n}`);
  const names = Object.keys(await damagedCopies()).sort();
  copies = await damagedCopies();
  assert.equal(names.length, 5);
  assert.equal(copies[names[names.length - 1]], 'damage 8');
  assert.ok(!Object.values(copies).includes('first damage'));

  // No room for a copy: the original is left as it is and nothing is written over it.
  await startWith('last damage', { full: true });
  await page.waitForTimeout(1500); // the first-start grant and a second's saves
  await page.evaluate(() => localStorage.removeItem('e2e.storageFull'));
  await hide(page);
  assert.equal(await stored(page), 'last damage');
  assert.equal(Object.keys(await damagedCopies()).length, 5);
  // The game ran on in memory all the same.
  assert.equal((await profileOf(page)).ints.money, 4000);
  assert.deepEqual(problems, []);
  await context.close();
});
