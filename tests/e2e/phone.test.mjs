// Browser tests of the game as a phone uses it: every menu's buttons a thumb can hit
// at two phone sizes, the settings from the page's menu, and a new version of the game
// replacing the cached one on the next load with the save kept.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';
import { createSiteServer } from '../../src/platform/web/serve.mjs';
import {
  baseUrl, expectThumbSizedButtons, Fingers, open, phonePage, saveWith, site, startBrowser, stopBrowser, tap,
  waitForButton, waitForScreen,
} from './browser.mjs';

before(startBrowser);
after(stopBrowser);

// Every menu, reached as a player reaches it, by the buttons of the screen before.
const TOUR = [
  ['GoToSettings', 'Settings'], ['GoToMap', 'Map'], ['GoToMenuGarage', 'Garage'], ['GoToDealer', 'CarDealer'],
  ['NextCar', 'CarDealer'], ['GoToUpgrades', 'Upgrades'], ['GoToCustomization', 'Customization'],
  ['GoToTuning', 'Tuning'], ['GoToMap', 'Map'], ['ClickOnGift', 'Map'], ['CloseGiftScreen', 'Map'],
];

for (const phone of [{ width: 844, height: 390, minSide: 44 }, { width: 667, height: 375, minSide: 40 }]) {
  test(`every menu's buttons are a thumb's size at ${phone.width}x${phone.height}`, async () => {
    const { context, page, problems } = await phonePage(1, phone);
    await open(page, baseUrl);
    const save = saveWith({ money: 5000, carNumber: 3, BMW_E30Bought: 1 }, { playerCarLevel: 1, playerCarLevelFloored: 1 });
    assert.equal(await page.evaluate((s) => window.dragrace.importSave(s), save), '');
    await waitForScreen(page, 'Map');
    const fingers = new Fingers(page, await context.newCDPSession(page));
    await expectThumbSizedButtons(page, phone.minSide, 'Map');
    for (const [name, screen] of TOUR) {
      await tap(fingers, name);
      await waitForScreen(page, screen);
      await page.waitForTimeout(100); // a frame for the new state
      await expectThumbSizedButtons(page, phone.minSide, `${screen} after ${name}`);
    }
    // The page's own menu button is a thumb's size too.
    const toggle = await page.locator('#menu-toggle').boundingBox();
    assert.ok(toggle.width >= phone.minSide && toggle.height >= phone.minSide, `the menu button is ${toggle.width}x${toggle.height}`);
    assert.deepEqual(problems, []);
    await context.close();
  });
}

test('the page menu opens the settings, and a setting chosen there is kept', async () => {
  const { context, page, problems } = await phonePage(1);
  await open(page, baseUrl);
  await waitForScreen(page, 'Map');
  await page.tap('#menu-toggle');
  await page.tap('#open-settings');
  await waitForScreen(page, 'Settings');
  assert.ok(await page.locator('#menu').isHidden(), 'the menu closes');
  const fingers = new Fingers(page, await context.newCDPSession(page));
  await tap(fingers, 'speedUnits_mph');
  await tap(fingers, 'musicVolumeLower');
  await page.waitForFunction(() => window.dragrace.text('musicVolumeValue') === '90%');
  const saved = JSON.parse(await page.evaluate(() => window.dragrace.exportSave()));
  assert.equal(saved.ints.speedUnits, 1);
  assert.equal(saved.floats.musicVolume, 0.9);

  // A reset of progress offers the export first, and keeps only the settings, in storage too.
  assert.equal(await page.evaluate((s) => window.dragrace.importSave(s), saveWith({ money: 9999, carNumber: 3, speedUnits: 1 }, { musicVolume: 0.9 })), '');
  await waitForScreen(page, 'Settings');
  await tap(fingers, 'ResetProgress');
  await page.waitForFunction(() => window.dragrace.text('ResetWhatIsLost').startsWith('You lose your $9999'));
  assert.ok(await waitForButton(page, 'ExportBeforeReset'), 'the browser offers the export');
  await tap(fingers, 'ConfirmResetProgress');
  await waitForScreen(page, 'Map');
  await open(page, baseUrl);
  const fresh = JSON.parse(await page.evaluate(() => window.dragrace.exportSave()));
  assert.equal(fresh.ints.money, 4000, 'a fresh start pays the first-start money again');
  assert.equal(fresh.ints.carNumber, undefined);
  assert.equal(fresh.ints.speedUnits, 1);
  assert.equal(fresh.floats.musicVolume, 0.9);
  assert.deepEqual(problems, []);
  await context.close();
});

// Version B of the site: the same files under a new version name, which is what a
// deploy of a changed build looks like to the browser.
function siteVersion(from, version) {
  const dir = mkdtempSync(join(tmpdir(), 'dragrace-site-'));
  cpSync(from, dir, { recursive: true });
  const old = readFileSync(join(from, 'version.txt'), 'utf8').trim();
  for (const name of ['index.html', 'sw.js']) {
    const text = readFileSync(join(dir, name), 'utf8').split(old).join(version);
    writeFileSync(join(dir, name), text);
    writeFileSync(join(dir, name + '.gz'), gzipSync(text));
    writeFileSync(join(dir, name + '.br'), brotliCompressSync(text));
  }
  writeFileSync(join(dir, 'version.txt'), version + '\n');
  return dir;
}

test('a new version deployed is served on the next load, with the save kept', async () => {
  const a = readFileSync(join(site, 'version.txt'), 'utf8').trim();
  const bDir = siteVersion(site, 'b0b0b0b0b0b0b0b0');
  // One address for both versions, as a deploy keeps its address.
  const handlers = { a: createSiteServer(site).listeners('request')[0], b: createSiteServer(bDir).listeners('request')[0] };
  let serving = 'a';
  const both = createServer((req, res) => handlers[serving](req, res));
  await new Promise((ok) => both.listen(0, '127.0.0.1', ok));
  const url = `http://127.0.0.1:${both.address().port}/`;
  const { context, page, problems } = await phonePage(1);
  try {
    await open(page, url);
    assert.equal(await page.evaluate(() => window.dragrace.version), a);
    assert.equal(await page.evaluate((s) => window.dragrace.importSave(s), saveWith({ money: 4321 })), '');
    // Version A's worker has cached the game and controls the page.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((ok) => navigator.serviceWorker.addEventListener('controllerchange', ok, { once: true }));
    });

    serving = 'b';
    await open(page, url);
    assert.equal(await page.evaluate(() => window.dragrace.version), 'b0b0b0b0b0b0b0b0', 'the old version stuck');
    assert.equal(JSON.parse(await page.evaluate(() => window.dragrace.exportSave())).ints.money, 4321);
    // B's worker takes over and drops A's cache; offline, B plays.
    // Playwright takes a predicate's promise for a truthy answer at once: each poll
    // starts a read of the cache names and judges the last one finished.
    await page.waitForFunction(() => {
      caches.keys().then((names) => { window.__cacheNames = names; });
      const names = window.__cacheNames || [];
      return names.includes('dragrace-b0b0b0b0b0b0b0b0') && !names.some((n) => n.startsWith('dragrace-') && !n.endsWith('b0b0b0b0b0b0b0b0'));
    }, null, { timeout: 20000, polling: 200 });
    await context.setOffline(true);
    await open(page, url);
    assert.equal(await page.evaluate(() => window.dragrace.version), 'b0b0b0b0b0b0b0b0');
    assert.deepEqual(problems.filter((p) => !p.includes('ERR_INTERNET_DISCONNECTED')), []);
  } finally {
    await context.close();
    await new Promise((ok) => both.close(ok));
    rmSync(bDir, { recursive: true, force: true });
  }
});
