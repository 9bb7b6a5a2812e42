// The page around the game: loads the module, offers the save menu, keeps the
// profile's storage from being evicted where the browser allows, registers the
// service worker that lets the game start offline (and brings each new version on the
// next load), and lends the game the phone: vibration, a screen that stays on during a
// race, full screen from the first tap, no page scroll or zoom.
'use strict';

(function () {
  var readyResolve;
  var ready = new Promise(function (resolve) { readyResolve = resolve; });
  var loading = document.getElementById('loading');

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onFirstFrame: function () {
      // Milliseconds since the navigation began.
      api.firstFrameMs = performance.now();
      loading.hidden = true;
      readyResolve();
    },
    onAbort: function (what) {
      var box = document.getElementById('fatal');
      box.textContent = 'The game stopped: ' + what;
      box.hidden = false;
    },
    /** A shift's feel: 0 a short pulse, 1 a double one (a perfect shift). */
    vibrate: function (pattern) {
      if (!navigator.vibrate) return;
      try { navigator.vibrate(pattern === 1 ? [18, 70, 18] : 14); } catch (e) {}
    },
    /** The page's menu button, hidden through a race: the race's pedals reach both bottom
        corners, and a thumb that slides off one must not open the menu. */
    showMenuButton: function (shown) {
      var toggle = document.getElementById('menu-toggle');
      toggle.hidden = !shown;
      if (!shown) {
        document.getElementById('menu').hidden = true;
        toggle.setAttribute('aria-expanded', 'false');
      }
    },
    /** Keeps the screen from dimming while `on` (a race), where the browser can. */
    keepAwake: function (on) {
      wantAwake = on;
      if (on) acquireWakeLock();
      else if (wakeLock) {
        var held = wakeLock;
        wakeLock = null;
        held.release().catch(function () {});
      }
    }
  };

  // --- The screen stays on during a race ------------------------------------------------
  var wantAwake = false, wakeLock = null;
  function acquireWakeLock() {
    if (wakeLock || !wantAwake || document.hidden || !navigator.wakeLock) return;
    navigator.wakeLock.request('screen').then(function (lock) {
      if (!wantAwake) { lock.release().catch(function () {}); return; }
      wakeLock = lock;
      // The browser lets go of it when the page hides; it is taken again on return.
      lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
    }).catch(function (e) { console.log('Screen wake lock not granted: ' + e.message); });
  }
  document.addEventListener('visibilitychange', acquireWakeLock);

  // --- Full screen, and no page scroll, zoom or pull-to-refresh --------------------------
  function goFullScreen() {
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    }).catch(function () {});
  }
  // A tap is the gesture browsers want before they allow it; the first tap on the game.
  Module.canvas.addEventListener('touchend', function first() {
    Module.canvas.removeEventListener('touchend', first);
    goFullScreen();
  });
  // Safari's pinch gestures, a double tap's zoom.
  ['gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('touchmove', function (e) {
    if (e.target === Module.canvas || e.touches.length > 1) e.preventDefault();
  }, { passive: false });

  /** Saves `text` as a JSON file named `prefix` and today's date. */
  function download(text, prefix) {
    var blob = new Blob([text], { type: 'application/json' });
    var link = document.createElement('a');
    var day = new Date().toISOString().slice(0, 10);
    link.href = URL.createObjectURL(blob);
    link.download = prefix + day + '.json';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  function call(name, args) {
    return Module.ccall(name, 'string', args ? args.map(function () { return 'string'; }) : [], args || []);
  }

  // What the page (and the browser tests) can ask of the running game.
  var api = {
    ready: ready,
    firstFrameMs: null,
    /** This build's version (the service worker's cache name follows it). */
    version: (document.querySelector('meta[name="dragrace-version"]') || {}).content || '',
    /** Buttons on screen: [{name, x, y, w, h, interactable}], CSS pixels of the page. */
    buttons: function () {
      var list = JSON.parse(call('dragrace_buttons'));
      var box = Module.canvas.getBoundingClientRect();
      list.forEach(function (b) { b.x += box.left; b.y += box.top; });
      return list;
    },
    screen: function () { return call('dragrace_screen'); },
    /** The string of the text object `name` on the screen now, or ''. */
    text: function (name) { return call('dragrace_text', [String(name)]); },
    /** The game clock in seconds. */
    gameTime: function () { return Module.ccall('dragrace_game_time', 'number', [], []); },
    hasScreen: function (name) { return call('dragrace_has_screen', [String(name)]) === '1'; },
    features: function () { return JSON.parse(call('dragrace_features')); },
    /** Whether the game's sound runs (browsers start it only after a tap). */
    audioRunning: function () { return !!(Module.audioRunning && Module.audioRunning()); },
    /** The profile as the text of a save file. */
    exportSave: function () { return call('dragrace_export_save'); },
    /** Replaces the profile with a save file's text; '' when done, else the reason it was refused. */
    importSave: function (text) { return call('dragrace_import_save', [String(text)]); },
    /** Downloads the profile as a save file (the menu's Export, and the game's own notice). */
    downloadSave: function () { download(api.exportSave(), 'dragrace-save-'); },
    /** The replays kept (the last races and each best run) as a replays file's text; '' for none. */
    exportReplays: function () { return call('dragrace_export_replays'); },
    /** Replaces the replays kept with a replays file's text; '' when done, else why it was refused. */
    importReplays: function (text) { return call('dragrace_import_replays', [String(text)]); }
  };
  window.dragrace = api;

  // --- The save menu -------------------------------------------------------------------
  var toggle = document.getElementById('menu-toggle');
  var menu = document.getElementById('menu');
  var message = document.getElementById('menu-message');
  var file = document.getElementById('import-file');

  toggle.addEventListener('click', function () {
    menu.hidden = !menu.hidden;
    toggle.setAttribute('aria-expanded', String(!menu.hidden));
    message.textContent = '';
  });

  document.getElementById('open-settings').addEventListener('click', function () {
    if (call('dragrace_open_settings') === '1') {
      menu.hidden = true;
      toggle.setAttribute('aria-expanded', 'false');
    }
  });

  document.getElementById('export-save').addEventListener('click', function () {
    api.downloadSave();
    message.textContent = 'Save downloaded.';
  });

  document.getElementById('import-save').addEventListener('click', function () {
    file.value = '';
    file.click();
  });

  // Saves are a few kilobytes; anything much larger is not one of ours.
  var MAX_SAVE_BYTES = 1 << 20;
  file.addEventListener('change', function () {
    var chosen = file.files && file.files[0];
    if (!chosen) return;
    if (chosen.size > MAX_SAVE_BYTES) {
      console.warn('Import refused: the file has ' + chosen.size + ' bytes, more than a save ever has');
      message.textContent = 'This file is not a Drag Race save. Nothing was changed.';
      return;
    }
    chosen.text().then(function (text) {
      var why = api.importSave(text);
      if (why) {
        // The player reads what is wrong in their words; the console keeps the details.
        console.warn('Import refused: ' + why);
        var words = call('dragrace_import_problem') || 'this file is not a usable save';
        message.textContent = words.charAt(0).toUpperCase() + words.slice(1) + '. Nothing was changed.';
      } else {
        message.textContent = 'Save loaded.';
      }
    }, function () {
      message.textContent = 'That file could not be read. Nothing was changed.';
    });
  });

  // The replays file: the same menu, its own file picker.
  var replaysFile = document.getElementById('import-replays-file');
  document.getElementById('export-replays').addEventListener('click', function () {
    var text = api.exportReplays();
    if (!text) {
      message.textContent = 'No replays yet: race first.';
      return;
    }
    download(text, 'dragrace-replays-');
    message.textContent = 'Replays downloaded.';
  });

  document.getElementById('import-replays').addEventListener('click', function () {
    replaysFile.value = '';
    replaysFile.click();
  });

  // Ten races and the bests are well under a few megabytes.
  var MAX_REPLAYS_BYTES = 16 << 20;
  replaysFile.addEventListener('change', function () {
    var chosen = replaysFile.files && replaysFile.files[0];
    if (!chosen) return;
    if (chosen.size > MAX_REPLAYS_BYTES) {
      console.warn('Replays import refused: the file has ' + chosen.size + ' bytes');
      message.textContent = 'This file is not a Drag Race replays file. Nothing was changed.';
      return;
    }
    chosen.text().then(function (text) {
      var why = api.importReplays(text);
      if (why) console.warn('Replays import refused: ' + why);
      message.textContent = why ? 'This file is not a usable Drag Race replays file. Nothing was changed.'
                                : 'Replays loaded.';
    }, function () {
      message.textContent = 'That file could not be read. Nothing was changed.';
    });
  });

  // --- Keeping the game -----------------------------------------------------------------
  // Ask the browser not to evict the profile (granted or not, the menu's export remains).
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (done) {
      if (!done) return navigator.storage.persist();
    }).catch(function () {});
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      // The worker script is always asked of the server, so a new version is found at once.
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (reg) {
        return reg.update();
      }).catch(function (e) {
        console.warn('Offline play is unavailable: ' + e.message);
      });
    });
  }
})();
