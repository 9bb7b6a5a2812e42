// Browser test of the web build on a phone-sized, touch-only landscape page in
// Debian's Chromium: the page loads and draws, the profile survives a reload and
// refuses a bad save, the game starts offline, and (once the game's screens exist)
// a player's road from the map through the dealer and a race back to the map.
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync } from 'node:zlib';
import {
  baseUrl, centre, button, expectThumbSizedButtons, Fingers, gameTime, open, phonePage, saveWith, site,
  startBrowser, stopBrowser, tap, waitForButton, waitForScreen,
} from './browser.mjs';

before(startBrowser);
after(stopBrowser);

/** Skips a test, or fails it where every check must run (make test sets DRAGRACE_REQUIRE_ALL). */
function skipUnlessRequired(t, why) {
  assert.ok(!process.env.DRAGRACE_REQUIRE_ALL, `${why}, and DRAGRACE_REQUIRE_ALL is set`);
  t.skip(why);
}

/** Distinct colours over a grid of the page's pixels, read back from a screenshot. */
async function screenColours(page) {
  const png = (await page.screenshot({ type: 'png' })).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    let lit = 0;
    for (let y = 0; y < c.height; y += 7)
      for (let x = 0; x < c.width; x += 7) {
        const o = (y * c.width + x) * 4;
        seen.add((px[o] << 16) | (px[o + 1] << 8) | px[o + 2]);
        if (px[o] + px[o + 1] + px[o + 2] > 0) lit++;
      }
    return { colours: seen.size, lit };
  }, png);
}

// 298.0 KiB today (305,187 bytes; 245.0 KiB as brotli): the budget keeps 2 KiB of room.
test('the whole page transfers in under 300 KiB, gzipped', () => {
  // Every file the service worker caches is every file a first visit loads.
  const sw = readFileSync(join(site, 'sw.js'), 'utf8');
  const files = JSON.parse(sw.match(/const FILES = (\[.*?\]);/)[1]).filter((f) => f !== './');
  let total = statSync(join(site, 'sw.js.gz')).size;
  for (const f of files) total += statSync(join(site, f + '.gz')).size;
  // Browsers that take brotli get the .br copies: each must be its file.
  let brotli = 0;
  for (const f of [...files, 'sw.js']) {
    const br = readFileSync(join(site, f + '.br'));
    assert.ok(brotliDecompressSync(br).equals(readFileSync(join(site, f))), `${f}.br is ${f}`);
    brotli += br.length;
  }
  console.log(`transfer: ${files.length + 1} files, ${(total / 1024).toFixed(1)} KiB gzipped, ` +
    `${(brotli / 1024).toFixed(1)} KiB as brotli`);
  assert.ok(files.includes('dragrace.wasm') && files.includes('index.html'));
  assert.ok(total < 300 * 1024, `${total} bytes gzipped`);
});

test('the page loads, draws and keeps the profile across a reload', async () => {
  const { context, page, problems } = await phonePage();
  const firstFrame = await open(page);
  console.log(`first frame after ${firstFrame.toFixed(0)} ms`);
  const features = await page.evaluate(() => window.dragrace.features());

  const shot = await screenColours(page);
  assert.ok(shot.lit > 0, 'the canvas is black');
  // With the renderer in, a screen shows more than its clear colour.
  if (features.renderer && features.game) assert.ok(shot.colours > 2, `only ${shot.colours} colours on screen`);

  // A save loaded through the page menu's import is kept in localStorage...
  const why = await page.evaluate((t) => window.dragrace.importSave(t), saveWith({ money: 12345, carNumber: 3 }, { bestTime: 13.25 }));
  assert.equal(why, '');
  const before = JSON.parse(await page.evaluate(() => window.dragrace.exportSave()));
  assert.equal(before.ints.money, 12345);
  assert.equal(before.floats.bestTime, 13.25);

  // ...and survives a reload.
  await open(page, baseUrl);
  const afterReload = JSON.parse(await page.evaluate(() => window.dragrace.exportSave()));
  assert.deepEqual(afterReload.ints, before.ints);
  assert.deepEqual(afterReload.floats, before.floats);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a bad save file is refused with a reason and changes nothing', async () => {
  const { context, page, problems } = await phonePage();
  await open(page);
  await page.evaluate((t) => window.dragrace.importSave(t), saveWith({ money: 777 }));
  const kept = await page.evaluate(() => window.dragrace.exportSave());
  const bad = [
    ['not JSON', 'this is not a save'],
    ['another program\'s JSON', JSON.stringify({ money: 5 })],
    ['a future version', JSON.stringify({ format: 'dragrace-profile', version: 99, ints: {} })],
    ['a fractional int', saveWith({ money: 1.5 })],
    ['an int out of range', saveWith({ money: 2 ** 40 })],
    ['a text where a number belongs', saveWith({}, { bestTime: 'fast' })],
    // Right in form, but values the game never writes.
    ['an upgrade level of 99', saveWith({ engineLevel3: 99 })],
    ['a car that does not exist', saveWith({ carNumber: 4 })],
    ['negative money', saveWith({ money: -50 })],
  ];
  for (const [what, text] of bad) {
    const why = await page.evaluate((t) => window.dragrace.importSave(t), text);
    assert.notEqual(why, '', `${what} was accepted`);
    assert.equal(await page.evaluate(() => window.dragrace.exportSave()), kept, `${what} changed the profile`);
  }
  // The same through the page menu, as a player would: a message, no change.
  await page.tap('#menu-toggle');
  // That tap was the first gesture: the sound is allowed to run now.
  if ((await page.evaluate(() => window.dragrace.features())).audio) {
    await page.waitForFunction(() => window.dragrace.audioRunning());
  }
  // The player reads what is wrong in their words; the console has the details.
  const warnings = [];
  page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
  const files = [
    ['{"broken":', 'This file is not a Drag Race save. Nothing was changed.'],
    [JSON.stringify({ format: 'dragrace-profile', version: 99, ints: {} }), 'This save is from a newer version of the game. Nothing was changed.'],
    [saveWith({ gripLevel12: 7 }), 'This save is damaged: it holds values the game never writes. Nothing was changed.'],
  ];
  for (const [text, says] of files) {
    const chooser = page.waitForEvent('filechooser');
    await page.tap('#import-save');
    await (await chooser).setFiles({ name: 'save.json', mimeType: 'application/json', buffer: Buffer.from(text) });
    await page.waitForFunction((w) => document.getElementById('menu-message').textContent === w, says);
  }
  assert.ok(warnings.some((w) => w.includes('gripLevel12') && w.includes('0 to 6')), warnings.join('\n'));
  assert.equal(await page.evaluate(() => window.dragrace.exportSave()), kept);
  await open(page, baseUrl);
  assert.equal(await page.evaluate(() => window.dragrace.exportSave()), kept);
  assert.deepEqual(problems, []);
  await context.close();
});

test('after the first visit the game starts without a network', async () => {
  const { context, page, problems } = await phonePage();
  await open(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    // The worker has cached every file once it is active.
    const names = await caches.keys();
    if (!names.some((n) => n.startsWith('dragrace-'))) throw new Error('no cache');
  });
  await context.setOffline(true);
  const firstFrame = await open(page, baseUrl);
  assert.ok(firstFrame > 0);
  assert.deepEqual(problems.filter((p) => !p.includes('ERR_INTERNET_DISCONNECTED')), []);
  await context.close();
});

test('a hidden page stops the game clock and runs on when shown', async () => {
  const { context, page, problems } = await phonePage();
  await open(page);
  // The browser reports the page hidden (as when the phone locks or the player switches apps).
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const clock = () => page.evaluate(() => window.dragrace.gameTime());
  await page.waitForFunction(() => window.dragrace.gameTime() > 0.2);
  await setHidden(true);
  const hiddenAt = await clock();
  await page.waitForTimeout(1500);
  const stillAt = await clock();
  assert.ok(stillAt - hiddenAt < 0.3, `the clock ran on while hidden: ${hiddenAt} -> ${stillAt}`);
  await setHidden(false);
  // Shown again, the game runs on.
  await page.waitForFunction((t) => window.dragrace.gameTime() > t + 0.2, stillAt);
  assert.deepEqual(problems, []);
  await context.close();
});

// --- A player's road, with real touches ---------------------------------------------------

test('taps land on their buttons at a pixel ratio of 3', async (t) => {
  // The road below runs at ratio 1 for speed; this checks the CSS-to-device-pixel mapping.
  const { context, page, problems } = await phonePage(3);
  await open(page);
  const absent = await page.evaluate(() => ['Map', 'CarDealer'].filter((x) => !window.dragrace.hasScreen(x)));
  if (absent.length) {
    console.log(`SKIP the pixel-ratio taps: the game has no screen ${absent.join(', ')} yet`);
    skipUnlessRequired(t, `screens missing: ${absent.join(', ')}`);
    await context.close();
    return;
  }
  assert.equal(await page.evaluate(() => window.devicePixelRatio), 3);
  await waitForScreen(page, 'Map');
  const fingers = new Fingers(page, await context.newCDPSession(page));
  await tap(fingers, 'GoToDealer');
  await waitForScreen(page, 'CarDealer');
  await tap(fingers, 'GoToMap');
  await waitForScreen(page, 'Map');
  assert.deepEqual(problems, []);
  await context.close();
});

// The road is walked as far as the game's screens go: the menus first, the race once
// its screens exist. A stage whose screens are missing is skipped with a log line.
const MENU_ROAD = ['Map', 'CarDealer'];
const RACE_ROAD = ['CasualRace', 'RaceResults'];

// The phone's services, recorded: vibrations, the screen wake lock, full screen.
function recordPhoneServices() {
  window.__phone = { vibrations: [], wake: [], fullscreen: 0 };
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true, value: (pattern) => { window.__phone.vibrations.push(pattern); return true; },
  });
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: {
      request: async (type) => {
        window.__phone.wake.push(`request ${type}`);
        return { addEventListener() {}, release: async () => { window.__phone.wake.push('release'); } };
      },
    },
  });
  Element.prototype.requestFullscreen = function () { window.__phone.fullscreen++; return Promise.resolve(); };
}

test('a player taps from the map to the dealer, wins a race on Easy with quick taps and returns', async (t) => {
  const { context, page, problems } = await phonePage(Number(process.env.DRAGRACE_E2E_RATIO || 1));
  await context.addInitScript(recordPhoneServices);
  await open(page);
  const missing = (names) => page.evaluate((n) => n.filter((x) => !window.dragrace.hasScreen(x)), names);
  const absentMenus = await missing(MENU_ROAD);
  if (absentMenus.length) {
    console.log(`SKIP the player's road: the game has no screen ${absentMenus.map((n) => `"${n}"`).join(', ')} yet`);
    skipUnlessRequired(t, `screens missing: ${absentMenus.join(', ')}`);
    await context.close();
    return;
  }
  // Enough money for the first car, a tier-1 car level, and upgrades already fitted to
  // car 3, so the E30 bought here beats the first band's opponent on Easy.
  const levels = { engineLevel3: 6, transmissionLevel3: 6, differentialLevel3: 6, bodyLevel3: 6, gripLevel3: 6 };
  const save = saveWith({ money: 10000, ...levels }, { playerCarLevel: 1, playerCarLevelFloored: 1 });
  assert.equal(await page.evaluate((s) => window.dragrace.importSave(s), save), '');
  await waitForScreen(page, 'Map');
  const fingers = new Fingers(page, await context.newCDPSession(page));
  const features = await page.evaluate(() => window.dragrace.features());

  await tap(fingers, 'GoToDealer');
  await waitForScreen(page, 'CarDealer');
  // The first tap on the game asked for full screen and started the sound.
  assert.equal(await page.evaluate(() => window.__phone.fullscreen), 1);
  if (features.audio)
    await page.waitForFunction(() => window.dragrace.audioRunning());
  const moneyBefore = JSON.parse(await page.evaluate(() => window.dragrace.exportSave())).ints.money;
  await tap(fingers, 'purchaseBMW_E30');
  await page.waitForFunction(() => JSON.parse(window.dragrace.exportSave()).ints.carNumber === 3);
  await tap(fingers, 'GoToMap');
  await waitForScreen(page, 'Map');
  const bought = JSON.parse(await page.evaluate(() => window.dragrace.exportSave())).ints;
  assert.ok(bought.money < moneyBefore, `the car cost nothing (money ${moneyBefore} before, ${bought.money} after)`);

  let expected = bought;
  const absentRace = await missing(RACE_ROAD);
  if (absentRace.length) {
    console.log(`SKIP the race part of the road: the game has no screen ${absentRace.map((n) => `"${n}"`).join(', ')} yet`);
  } else {
    // The half mile: the E30 reaches its fifth gear only past the quarter.
    await tap(fingers, 'SetRaceDistanceHalfMile');
    await tap(fingers, 'GoToCasualRaceEasy');
    await waitForScreen(page, 'CasualRace');
    // The page's menu button leaves the race's corners to the pedals.
    await page.waitForFunction(() => document.getElementById('menu-toggle').hidden);
    await expectThumbSizedButtons(page, 44, 'the race');
    // Finger 1 holds the gas; finger 2 flicks SHIFT UP (down and up at once, as a quick
    // thumb does: both land between two fixed steps) once the engine nears the E30's
    // green window (6000 RPM), until top gear.
    const gas = await waitForButton(page, 'PlayerPressGas');
    await fingers.press(1, centre(gas));
    const read = () => page.evaluate(() => ({
      screen: window.dragrace.screen(), time: window.dragrace.gameTime(),
      gear: Number(window.dragrace.text('textGear')), rpm: Number(window.dragrace.text('textRPM')),
    }));
    const start = await gameTime(page);
    const wallDeadline = Date.now() + 300000;
    let topGear = 0, shifts = 0, lastShift = -1;
    const log = [];
    for (let now = await read(); now.screen === 'CasualRace'; now = await read()) {
      assert.ok(now.time - start < 120, 'the race did not end within 120 s of game time');
      assert.ok(Date.now() < wallDeadline, 'the race did not end within 300 s');
      topGear = Math.max(topGear, now.gear || 0);
      const racing = now.time >= start + 4.3; // the countdown runs 4.25 s; taps before it are overwritten
      if (racing && now.gear >= 1 && now.gear < 5 && now.rpm >= 5900 && now.time - lastShift > 0.4) {
        const shift = await button(page, 'PlayerPressShiftUp');
        if (shift) {
          await fingers.flick(2, centre(shift));
          ++shifts;
          lastShift = now.time;
          log.push(`${now.gear}@${now.rpm}/${now.time.toFixed(2)}`);
        }
      }
      await page.waitForTimeout(20);
    }
    await fingers.lift(1);
    await waitForScreen(page, 'RaceResults');
    assert.equal(topGear, 5, `the E30 never reached its fifth gear (${shifts} taps: ${log.join(' ')})`);
    assert.equal(await page.evaluate(() => window.dragrace.text('Player')), 'Winner');
    await page.waitForFunction(() => !document.getElementById('menu-toggle').hidden);
    await expectThumbSizedButtons(page, 44, 'the results');
    // A short vibration per shift (double when perfect); the screen was kept on for the
    // race and let go on the results.
    const phone = await page.evaluate(() => window.__phone);
    assert.ok(phone.vibrations.length >= 4, `${phone.vibrations.length} vibrations for ${shifts} shift taps`);
    assert.deepEqual(phone.wake, ['request screen', 'release']);

    // The race plays again from its recording, re-run by the browser's own build (Watch
    // replay opens only for a recording that re-runs to the very race): on the side
    // camera, a tap to the next one, the recorded clock, gear and speed on its HUD;
    // RESULTS brings the results back as they were.
    const text = (name) => page.evaluate((n) => window.dragrace.text(n), name);
    await tap(fingers, 'WatchReplay');
    await waitForButton(page, 'ReplayNextCamera');
    await expectThumbSizedButtons(page, 44, 'the replay');
    assert.equal(await text('ReplayCameraName'), 'SIDE');
    await tap(fingers, 'ReplayNextCamera');
    await page.waitForFunction(() => window.dragrace.text('ReplayCameraName') === 'FINISH LINE');
    const replayDeadline = Date.now() + 120000;
    let seen = { clock: 0, gear: 0, speed: 0 };
    while (seen.clock < 6 || seen.gear < 3) {
      assert.ok(Date.now() < replayDeadline, `the replay stalled at ${JSON.stringify(seen)}`);
      await page.waitForTimeout(100);
      seen = { clock: Number(await text('ReplayTime')), gear: Number(await text('ReplayGear')),
               speed: Number(await text('ReplaySpeed')) };
    }
    assert.ok(seen.speed > 50, `the replay's car is at ${seen.speed} km/h after ${seen.clock} s`);
    await tap(fingers, 'ReplayBack');
    await waitForButton(page, 'ReturnToMap');
    assert.equal(await text('Player'), 'Winner');

    // The race is kept among the replays, as this car's best over the half mile.
    const replays = JSON.parse(await page.evaluate(() => window.dragrace.exportReplays()));
    assert.equal(replays.recent.length, 1);
    assert.equal(replays.bests.length, 1);
    assert.equal(replays.bests[0].player.car, 'BMW_E30');
    assert.equal(replays.bests[0].distance, 804);
    await tap(fingers, 'ReturnToMap');
    await waitForScreen(page, 'Map');
    expected = JSON.parse(await page.evaluate(() => window.dragrace.exportSave())).ints;
    assert.ok(expected.money > bought.money, `the race paid nothing (money ${expected.money})`);
  }

  // Whatever the road changed is still there after a reload.
  await open(page, baseUrl);
  const kept = JSON.parse(await page.evaluate(() => window.dragrace.exportSave())).ints;
  assert.equal(kept.carNumber, 3);
  assert.equal(kept.money, expected.money);
  if (!absentRace.length) {
    // The replays outlive the reload in their own storage, apart from the save; a file
    // that is not a replays file is refused and changes nothing.
    const replays = await page.evaluate(() => window.dragrace.exportReplays());
    assert.equal(JSON.parse(replays).recent.length, 1);
    assert.ok(!JSON.stringify(JSON.parse(await page.evaluate(() => window.dragrace.exportSave()))).includes('"recent"'));
    for (const bad of ['{"format": "dragrace-replays", "version": 1, "recent": [{}], "bests": []}', 'not json', replays.slice(0, 200)])
      assert.notEqual(await page.evaluate((t) => window.dragrace.importReplays(t), bad), '');
    assert.equal(await page.evaluate(() => window.dragrace.exportReplays()), replays);
    assert.equal(await page.evaluate((t) => window.dragrace.importReplays(t), replays), '');
  }
  assert.deepEqual(problems, []);
  await context.close();
});
