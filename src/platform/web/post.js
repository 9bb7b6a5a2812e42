// Runs inside the game's module. Browsers let Web Audio start only after a gesture,
// and on phones touchstart does not count: resume on the first touchend or click.
(function () {
  function unlock() {
    var found = false;
    if (typeof AL !== 'undefined' && AL.contexts) {
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (!ctx || !ctx.audioCtx) continue;
        found = true;
        if (ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume();
      }
    }
    // Sound may start later than the first tap: keep listening until it exists.
    if (!found) return;
    window.removeEventListener('touchend', unlock, true);
    window.removeEventListener('click', unlock, true);
  }
  window.addEventListener('touchend', unlock, true);
  window.addEventListener('click', unlock, true);
})();
