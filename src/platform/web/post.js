// Runs inside the game's module. Browsers let Web Audio start only from a user
// gesture, and on phones touchstart does not count: the sound starts on the first
// touchend or click after the game has loaded, inside that handler (Safari on iOS
// allows no later start). iOS also stops a running context when a call or another app
// takes the sound ('interrupted'); the next tap starts it again.
(function () {
  function audioRunning() {
    if (typeof AL === 'undefined' || !AL.contexts) return false;
    var any = false;
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id];
      if (!ctx || !ctx.audioCtx) continue;
      if (ctx.audioCtx.state !== 'running') return false;
      any = true;
    }
    return any;
  }
  function unlock() {
    if (!runtimeInitialized || document.hidden || audioRunning()) return;
    _dragrace_audio_unlock();
  }
  // For the page: the module's own names are renamed by the closure compiler.
  Module['audioRunning'] = audioRunning;
  window.addEventListener('touchend', unlock, true);
  window.addEventListener('click', unlock, true);
})();
