// The page's part of the game, run before the game starts.

// The game's arguments from the page's address: crumb.html?args=--scene%20Scene3
(function () {
  var args = new URLSearchParams(location.search).get('args');
  if (args) Module['arguments'] = args.trim().split(/\s+/);
})();

// Saves: the folder SDL gives the game for them lives in the browser's storage.
// It is read before the game starts; each save is copied back as it happens.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/libsdl';
  FS.mkdir(folder);
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    Module.crumbStorageProblem = String(e);
    return;
  }
  addRunDependency('crumb-saves');
  FS.syncfs(true, function (err) {
    if (err) Module.crumbStorageProblem = String(err && err.message || err);
    removeRunDependency('crumb-saves');
  });
});

(function () {
  var busy = false, again = false, finish = null, watched = null;
  function refused(err) {
    Module.ccall('crumb_saves_not_kept', null, ['string'], [String(err && err.message || err)]);
  }
  // A full storage aborts the copy's transaction, and a failed write is passed over as
  // done: emscripten's IDBFS answers neither. Both events reach the database itself.
  function watch() {
    var db = IDBFS.dbs['/libsdl'];
    if (!db || db === watched) return;
    watched = db;
    ['abort', 'error'].forEach(function (type) {
      db.addEventListener(type, function (e) {
        if (finish) finish((e.target && e.target.error) || 'the browser stopped the copy');
      });
    });
  }
  Module.crumbSyncSaves = function () {
    if (busy) { again = true; return; }
    busy = true;
    var settled = false;
    var done = finish = function (err) {
      if (settled) return;
      settled = true;
      if (finish === done) finish = null;
      busy = false;
      if (err) refused(err);
      if (again) { again = false; Module.crumbSyncSaves(); }
    };
    watch();
    FS.syncfs(false, done);
  };
})();

// Sound may only start after a touch, a click or a key: browsers hold audio until then.
// It pauses while the tab is hidden and comes back with it.
(function () {
  function contexts() {
    var list = [];
    var s = Module['SDL2'];
    if (s && s.audioContext) list.push(s.audioContext);
    return list;
  }
  function resume() { contexts().forEach(function (c) { if (c.state !== 'running') c.resume(); }); }
  ['touchend', 'mouseup', 'keydown', 'pointerup'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
  document.addEventListener('visibilitychange', function () {
    contexts().forEach(function (c) { document.hidden ? c.suspend() : c.resume(); });
  });
})();
