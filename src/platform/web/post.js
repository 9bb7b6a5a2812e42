// Runs inside the game's module. Browsers let Web Audio start only from a user
// gesture, and on phones touchstart does not count: the sound starts on the first
// touchend or click after the game has loaded.
(function () {
  function unlock() {
    if (!runtimeInitialized) return;
    window.removeEventListener('touchend', unlock, true);
    window.removeEventListener('click', unlock, true);
    _dragrace_audio_unlock();
  }
  window.addEventListener('touchend', unlock, true);
  window.addEventListener('click', unlock, true);
})();
