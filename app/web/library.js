// JavaScript the game's browser build links in (emcc --js-library).
mergeInto(LibraryManager.library, {
  // SDL's browser code calls these runtime helpers, which Emscripten's own
  // SDL port would pull in; naming them as dependencies links them.
  stormsuit_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  stormsuit_link_sdl_helpers: function() {},
});
