// Runs in the page before the game starts: the data folder in the browser's storage, and sound that may
// start once the player first touches the page.

// The data file and the preferences live in /data, kept in IndexedDB. It is read back before the game
// starts, and every change to it is written through to the browser's storage as soon as the write is done,
// so a reload or a closed tab finds the progress kept.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  ENV['XDG_DATA_HOME'] = '/data';
  ENV['XDG_CONFIG_HOME'] = '/data/config';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('nock-storage');
  FS.syncfs(true, function(error) {
    if (error) console.error('nock: the saved progress could not be read from the browser storage: ' + error);
    watchDataFolder();
    removeRunDependency('nock-storage');
  });
});

var nockStorage = {writing: false, again: false, queued: false};

function persistDataFolder() {
  if (nockStorage.writing) {
    nockStorage.again = true;
    return;
  }
  nockStorage.writing = true;
  FS.syncfs(false, function(error) {
    nockStorage.writing = false;
    if (error) console.error('nock: the progress could not be kept in the browser storage: ' + error);
    else console.log('nock: progress kept in the browser storage');
    if (nockStorage.again) {
      nockStorage.again = false;
      persistDataFolder();
    }
  });
}

// Changes made in one go (a database commit, a file replaced by rename) are written through once.
function dataFolderChanged() {
  if (nockStorage.queued) return;
  nockStorage.queued = true;
  setTimeout(function() {
    nockStorage.queued = false;
    persistDataFolder();
  }, 0);
}

function watchDataFolder() {
  function inData(path) { return typeof path === 'string' && path.indexOf('/data/') === 0; }
  function watch(name, pathOf) {
    var original = FS[name];
    if (typeof original !== 'function') return;
    FS[name] = function() {
      var result = original.apply(this, arguments);
      if (inData(pathOf(arguments))) dataFolderChanged();
      return result;
    };
  }
  watch('write', function(args) { return args[0] && args[0].path; });
  watch('truncate', function(args) { return args[0]; });
  watch('ftruncate', function(args) { var s = FS.getStream(args[0]); return s && s.path; });
  watch('rename', function(args) { return args[1]; });
  watch('unlink', function(args) { return args[0]; });
  watch('mkdir', function(args) { return args[0]; });
  watch('rmdir', function(args) { return args[0]; });
}

// Browsers keep sound off until the player acts on the page. Every audio context the game opens is
// resumed on the first touch, click or key (a touch counts when the finger lifts).
(function() {
  var Native = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
  if (!Native) return;
  var contexts = [];
  function Tracked(options) {
    var context = new Native(options);
    contexts.push(context);
    return context;
  }
  Tracked.prototype = Native.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  function unlock() {
    contexts.forEach(function(context) {
      if (context.state !== 'running') context.resume();
    });
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(type) {
    document.addEventListener(type, unlock, true);
  });
})();

// The frames the game has shown. The page hides its loading cover at the first; a test that drives the
// page waits on them: Module.nockAtFrame(n) resolves once n frames have been shown, Module.nockAfterFrames(n)
// once n more have.
Module['nockFrames'] = 0;
var nockFrameWaiters = [];
Module['nockFrameShown'] = function() {
  Module['nockFrames'] += 1;
  if (Module['nockFrames'] === 1 && Module['onFirstFrame']) Module['onFirstFrame']();
  nockFrameWaiters = nockFrameWaiters.filter(function(waiter) {
    if (Module['nockFrames'] < waiter.frame) return true;
    waiter.resolve(Module['nockFrames']);
    return false;
  });
};
Module['nockAtFrame'] = function(frame) {
  return new Promise(function(resolve) {
    if (Module['nockFrames'] >= frame) resolve(Module['nockFrames']);
    else nockFrameWaiters.push({frame: frame, resolve: resolve});
  });
};
Module['nockAfterFrames'] = function(n) { return Module['nockAtFrame'](Module['nockFrames'] + n); };
