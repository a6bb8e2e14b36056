// The content beyond the first package (tools/web/split-content): each scene's package
// is fetched when the game asks for the scene (its loading screen shows), and the game
// opens the scene only once every package it needs is in (Module.crumbContentReady,
// asked by the game each frame while it waits). Once nothing asked for is on its way,
// the rest come one at a time at low priority, so the whole game is soon there, for
// the service worker to keep for offline play. A scene opened from the address
// (?args=--scene NAME) has its packages fetched before the game starts.
(function () {
  var list = Module.crumbContent;
  if (!list) return;
  var state = {};      // package name -> 'fetching' | 'in'
  var failures = {};   // package name -> failed fetches so far
  var asked = 0;       // packages the game asked for that are not in yet
  var background = false, allIn = null, said = false;

  Module.crumbPackagesIn = {};

  function say(text) { (Module.printErr || console.warn)(text); }
  function everyIn() { return list.order.every(function (n) { return state[n] === 'in'; }); }

  function unpack(name, bytes) {
    list.packages[name].files.forEach(function (row) {
      var path = row[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(row[1], row[2]));
    });
    state[name] = 'in';
    Module.crumbPackagesIn[name] = performance.now();  // for scripts/bench web-visits
  }

  // A failed fetch (no answer, an error, fewer bytes than the package has) is tried again,
  // a little later each time, up to every 8 s; the game waits on its loading screen
  // meanwhile. The third failure of a package says so in one line, once a visit.
  function get(name, wanted) {
    var pack = list.packages[name];
    state[name] = 'fetching';
    fetch(pack.file, { credentials: 'same-origin', priority: wanted ? 'high' : 'low' })
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (buffer) {
        if (buffer.byteLength !== pack.size)
          throw new Error(buffer.byteLength + ' bytes of ' + pack.size);
        unpack(name, new Uint8Array(buffer));
        if (wanted) --asked;
        if (allIn && everyIn()) allIn();
        next();
      })
      .catch(function (e) {
        var n = failures[name] = (failures[name] || 0) + 1;
        if (n === 3 && !said) {
          said = true;
          say('content: ' + pack.file + ' could not be fetched (' + e.message + '); trying again');
        }
        setTimeout(function () { get(name, wanted); }, Math.min(500 * Math.pow(2, n - 1), 8000));
      });
  }

  function want(names) {
    names.forEach(function (n) {
      if (state[n]) return;
      ++asked;
      get(n, true);
    });
  }

  // One background fetch at a time, and none while the game waits for one it asked for.
  function next() {
    if (!background || asked > 0) return;
    if (list.order.some(function (n) { return state[n] === 'fetching'; })) return;
    var rest = list.order.filter(function (n) { return !state[n]; });
    if (rest.length) get(rest[0], false);
  }

  // 1 when every package the scene needs is in; otherwise asks for the missing ones.
  Module.crumbContentReady = function (scene) {
    var needs = list.scenes[scene] || [];
    var missing = needs.filter(function (n) { return state[n] !== 'in'; });
    want(missing);
    return missing.length ? 0 : 1;
  };

  // The rest of the content, for the service worker to keep (shell.html registers it
  // once the whole game is in): called back when every package is in.
  Module.crumbWhenContentIn = function (done) {
    background = true;
    allIn = function () { allIn = null; done(); };
    if (everyIn()) allIn(); else next();
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    var args = Module['arguments'] || [];
    var first = null;
    args.forEach(function (a, i) {
      if (a === '--scene') first = args[i + 1];
      else if (a.indexOf('--scene=') === 0) first = a.substring(8);
    });
    var needs = (first && list.scenes[first]) || [];
    if (!needs.length) return;
    addRunDependency('crumb-first-scene');
    var waiting = setInterval(function () {
      if (Module.crumbContentReady(first)) {
        clearInterval(waiting);
        removeRunDependency('crumb-first-scene');
      }
    }, 20);
    Module.crumbContentReady(first);
  });
})();
