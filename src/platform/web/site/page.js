// The page around the game: loads the module, offers the save menu, keeps the
// profile's storage from being evicted where the browser allows, and registers the
// service worker that lets the game start offline.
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
    }
  };

  function call(name, args) {
    return Module.ccall(name, 'string', args ? args.map(function () { return 'string'; }) : [], args || []);
  }

  // What the page (and the browser tests) can ask of the running game.
  var api = {
    ready: ready,
    firstFrameMs: null,
    /** Buttons on screen: [{name, x, y, w, h, interactable}], CSS pixels of the page. */
    buttons: function () {
      var list = JSON.parse(call('dragrace_buttons'));
      var box = Module.canvas.getBoundingClientRect();
      list.forEach(function (b) { b.x += box.left; b.y += box.top; });
      return list;
    },
    screen: function () { return call('dragrace_screen'); },
    /** The game clock in seconds. */
    gameTime: function () { return Module.ccall('dragrace_game_time', 'number', [], []); },
    hasScreen: function (name) { return call('dragrace_has_screen', [String(name)]) === '1'; },
    features: function () { return JSON.parse(call('dragrace_features')); },
    /** The profile as the text of a save file. */
    exportSave: function () { return call('dragrace_export_save'); },
    /** Replaces the profile with a save file's text; '' when done, else the reason it was refused. */
    importSave: function (text) { return call('dragrace_import_save', [String(text)]); },
    /** Downloads the profile as a save file (the menu's Export, and the game's own notice). */
    downloadSave: function () {
      var blob = new Blob([api.exportSave()], { type: 'application/json' });
      var link = document.createElement('a');
      var day = new Date().toISOString().slice(0, 10);
      link.href = URL.createObjectURL(blob);
      link.download = 'dragrace-save-' + day + '.json';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    }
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
      message.textContent = 'That file is not a save: it is too large. Nothing was changed.';
      return;
    }
    chosen.text().then(function (text) {
      var why = api.importSave(text);
      message.textContent = why ? 'That file is not a usable save (' + why + '). Nothing was changed.'
                                : 'Save loaded.';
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
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('Offline play is unavailable: ' + e.message);
      });
    });
  }
})();
