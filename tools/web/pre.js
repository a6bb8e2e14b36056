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
  readDamagedRecords();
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

// Records in the browser's storage that are not as emscripten's IDBFS writes them
// (another page's code on this address, a damaged browser profile). IDBFS itself
// stops on them: a time that is not a date throws inside the browser's callback, so
// the game never starts and no later copy ends; a record with no time is never
// read, and the next save replaces it, unlocks and all. Here every record of the
// folder is read: what can be mended is (a missing mode, a missing time, contents
// as text or a plain array), what holds no bytes is left out, and the copy the game
// makes as it starts writes the folder anew. The game logs one line naming them.
function readDamagedRecords() {
  var damaged = [];
  function note(path, why) {
    damaged.push(path + ' (' + why + ')');
    Module.crumbStorageDamage = damaged.join(', ');
  }
  function isDate(t) { return t instanceof Date && !isNaN(t.getTime()); }
  function bytes(contents) {
    if (ArrayBuffer.isView(contents)) return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
    if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
    if (typeof contents === 'string') return new TextEncoder().encode(contents);
    if (Array.isArray(contents) && contents.every(function (b) { return b === (b & 255); })) return Uint8Array.from(contents);
    return null;
  }
  // The record as IDBFS would have written it, or null when it holds nothing to read.
  function mended(path, entry) {
    if (!entry || typeof entry !== 'object') { note(path, 'not a file record, left out'); return null; }
    var mode = entry['mode'], why = [];
    var isDir = typeof mode === 'number' && FS.isDir(mode), isFile = typeof mode === 'number' && FS.isFile(mode);
    var contents = entry['contents'];
    if (!isDir && !isFile) {
      if (contents === undefined) { note(path, 'no file mode and no contents, left out'); return null; }
      why.push('no file mode, read as a file');
      mode = 33206;  // a regular file, as the game makes them
    }
    if (!isDir) {
      var b = bytes(contents);
      if (!b) { note(path, 'contents that are not bytes, left out'); return null; }
      if (!ArrayBuffer.isView(contents)) why.push('contents that are not bytes, read as bytes');
      contents = b;
    }
    var time = entry['timestamp'];
    if (!isDate(time)) why.push('no time');
    if (why.length) {
      note(path, why.join(', '));
      time = new Date();  // newer than the record, so the copy at the start rewrites it
    }
    return { 'timestamp': time, 'mode': mode, 'contents': contents };
  }

  // Every record under the folder, not only those the time index lists; a time that
  // is not a date compares unequal to any, so the next copy writes the record anew.
  IDBFS.getRemoteSet = function (mount, callback) {
    IDBFS.getDB(mount.mountpoint, function (err, db) {
      if (err) return callback(err);
      var entries = {}, all = [], settled = false;
      function end(err) {
        if (settled) return;
        settled = true;
        callback(err, err ? undefined : { type: 'remote', db: db, entries: entries });
      }
      try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        store.index('timestamp').openKeyCursor().onsuccess = function (e) {
          var cursor = e.target.result;
          if (!cursor) return;
          entries[cursor.primaryKey] = { 'timestamp': isDate(cursor.key) ? cursor.key : new Date(NaN) };
          cursor.continue();
        };
        store.getAllKeys().onsuccess = function (e) { all = e.target.result; };
        transaction.oncomplete = function () {
          // Only paths in the folder are ours; anything else in the table is left alone.
          all.forEach(function (path) {
            if (typeof path === 'string' && path.indexOf(mount.mountpoint + '/') === 0 && !entries[path]) {
              entries[path] = { 'timestamp': new Date(NaN) };
            }
          });
          Object.keys(entries).forEach(function (path) {
            if (typeof path !== 'string' || path.indexOf(mount.mountpoint + '/') !== 0) delete entries[path];
          });
          end(null);
        };
        transaction.onabort = function () { end(transaction.error || new Error('the browser stopped reading the saves')); };
      } catch (e) {
        end(e);
      }
    });
  };

  // As IDBFS opens the database, but a failed open passes on the browser's reason
  // (IDBFS passes nothing, and then reads a database that is not there).
  IDBFS.getDB = function (name, callback) {
    if (IDBFS.dbs[name]) return callback(null, IDBFS.dbs[name]);
    var req;
    try {
      req = IDBFS.indexedDB().open(name, IDBFS.DB_VERSION);
    } catch (e) {
      return callback(e);
    }
    if (!req) return callback(new Error('the browser gave no storage'));
    req.onupgradeneeded = function (e) {
      var db = e.target.result, transaction = e.target.transaction;
      var files = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) ?
        transaction.objectStore(IDBFS.DB_STORE_NAME) : db.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = function () {
      IDBFS.dbs[name] = req.result;
      callback(null, req.result);
    };
    req.onerror = function (e) {
      callback(req.error || new Error('the storage did not open'));
      if (e && e.preventDefault) e.preventDefault();
    };
  };

  var storeLocalEntry = IDBFS.storeLocalEntry;
  IDBFS.storeLocalEntry = function (path, entry, callback) {
    var good = null;
    try {
      good = mended(path, entry);
      if (good) FS.mkdirTree(PATH.dirname(path));
    } catch (e) {
      return callback(e);
    }
    if (!good) return callback(null);
    storeLocalEntry(path, good, callback);
  };
}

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
