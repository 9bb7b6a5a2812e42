// Emscripten's Browser object, cut to the one field the OpenAL library reads. The
// full object (main loop, fullscreen, pointer lock, canvas resizing, blob helpers) is
// 3 KB of the gzipped glue, and the game uses none of it: the frame comes from
// emscripten_request_animation_frame_loop, and the page sizes the canvas itself.
// timingMode stays 0, as it is when no Browser main loop runs, so OpenAL keeps
// scheduling sound as before.
mergeInto(LibraryManager.library, {
  $Browser: { mainLoop: { timingMode: 0 } },
  $Browser__deps: [],
  $Browser__postset: '',
});
