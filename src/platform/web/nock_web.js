// The game's imports from the page (linked with --js-library).
mergeInto(LibraryManager.library, {
  // The end of a frame: the program sleeps (ASYNCIFY) until the browser's next animation frame, so the
  // browser shows the frame, runs its events and timers, and the game goes on at the display's pace.
  // (The import is called again when the program resumes; only the first call of a frame counts it.)
  nock_wait_animation_frame: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['nockFrameShown']();
      requestAnimationFrame(function() { wakeUp(); });
    });
  },
});
