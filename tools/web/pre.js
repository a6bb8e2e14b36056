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
// The page's first AudioContext costs tens of milliseconds to make (about 40 in
// Chromium), so it is made here, while the game downloads and compiles, and not in a
// frame: the game's sound device takes the one it finds in Module.SDL2.
(function () {
  var Context = typeof AudioContext !== 'undefined' ? AudioContext
    : typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
  if (!Context) return;
  // After this script, so the downloads it starts are under way meanwhile.
  setTimeout(function () {
    var s = Module['SDL2'] || (Module['SDL2'] = {});
    if (s.audioContext) return;
    try { s.audioContext = new Context(); } catch (e) { /* the game opens its own, or plays silent */ }
  }, 0);
})();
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

// Saves that survive a phone short of space: the browser is asked once to keep the
// page's storage, once in a browser tab and once more when the game runs as an
// installed app (browsers grant it more readily to an installed app). The answer is
// remembered beside the saves and logged by the game as one of its own lines.
Module.crumbAskToKeepStorage = function () {
  var storage = navigator.storage;
  if (!storage || typeof storage.persist !== 'function') return;
  var installed = (window.matchMedia && matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches) ||
    navigator.standalone === true;
  var key = 'crumb-storage-asked-' + (installed ? 'app' : 'page');
  try {
    if (localStorage.getItem(key)) return;
  } catch (e) { /* no local storage: ask each visit, it costs nothing */ }
  storage.persist().then(function (granted) { return granted; }, function () { return false; })
    .then(function (granted) {
      try { localStorage.setItem(key, granted ? 'granted' : 'refused'); } catch (e) { /* asked again next visit */ }
      Module.ccall('crumb_saves_persisted', null, ['number'], [granted ? 1 : 0]);
    });
};

// The loading picture's progress: the wasm and the content are the download, so both
// are counted (the content's progress comes through setStatus, see crumb.html). The
// wasm is still compiled as it streams in.
Module['instantiateWasm'] = function (imports, done) {
  var report = Module.crumbDownloadProgress || function () {};
  function instantiate(response) {
    var total = Number(response.headers.get('Content-Length')) || 0;
    var loaded = 0;
    var body = response.body;
    if (body && typeof ReadableStream === 'function') {
      var reader = body.getReader();
      body = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (r) {
            if (r.done) { controller.close(); return; }
            loaded += r.value.length;
            report('wasm', loaded, total);
            controller.enqueue(r.value);
          });
        },
      });
      response = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
    }
    if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
    return response.arrayBuffer().then(function (b) { return WebAssembly.instantiate(b, imports); });
  }
  fetch('crumb.wasm', { credentials: 'same-origin' })
    .then(function (response) {
      if (!response.ok) throw new Error('crumb.wasm: ' + response.status);
      return instantiate(response);
    })
    .then(function (r) { done(r.instance, r.module); },
      function (e) { console.error('the game could not start: ' + e); });
  return {};
};
