// Runs inside the game's module before main(). In a page: the store's folder lives in the
// browser's IndexedDB and is read back before the game starts. Under Node (the scenario driver):
// the host's folders are mounted at their own paths, so that script and store paths work as they
// do natively.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof IDBFS === 'undefined') {
    const fs = require('fs');
    for (const name of fs.readdirSync('/')) {
      if (['dev', 'proc', 'sys', 'data'].includes(name)) continue;
      const host = '/' + name;
      let st;
      try { st = fs.statSync(host); } catch (e) { continue; }
      if (!st.isDirectory()) continue;
      try { FS.mkdir(host); } catch (e) { /* already there (tmp, home) */ }
      FS.mount(NODEFS, { root: host }, host);
    }
    FS.chdir(process.cwd());
    if (typeof ENV !== 'undefined') {
      ENV['RR_DATA_DIR'] = '/data';  // the data inside the program, wherever it is started
      for (const key of ['RR_PREFS_DIR', 'RR_DATA_DIR', 'HOME', 'XDG_DATA_HOME', 'RR_LOG']) {
        if (process.env[key] !== undefined) ENV[key] = process.env[key];
      }
    }
    return;
  }
  const dir = '/home/web_user/.local/share/railyard-rumble';
  FS.mkdirTree(dir);
  // Without IndexedDB (some private modes, a site's storage blocked) the store lives in the
  // page's memory for this visit; IDBFS would stop the program instead.
  let idb = null;
  try { idb = window.indexedDB; } catch (e) { /* refused outright */ }
  if (!idb) {
    Module['railyardStorageRefused'] = 1;
    Module['railyardSyncStore'] = function () {};
    Module['railyardStoreSaved'] = function () { return Promise.resolve(); };
    return;
  }
  FS.mount(IDBFS, {}, dir);
  addRunDependency('railyard-store');
  // The game tells the player when the browser will not keep the progress
  // (Module.railyardStorageRefused: 1 storage refused, 2 the last copy refused; web_page.cpp).
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn('saved progress could not be read from the browser: ' + err);
      Module['railyardStorageRefused'] = 1;
    }
    removeRunDependency('railyard-store');
  });

  // Copies the store to IndexedDB after each commit. Syncs never overlap: a commit made while one
  // runs is copied by the next, which starts as soon as the running one is done.
  let running = null;
  let again = false;
  let waiters = [];
  function start() {
    again = false;
    running = new Promise(function (resolve) {
      FS.syncfs(false, function (err) {
        if (err) console.warn('saved progress could not reach the browser storage: ' + err);
        if (Module['railyardStorageRefused'] !== 1) Module['railyardStorageRefused'] = err ? 2 : 0;
        resolve();
      });
    }).then(function () {
      running = null;
      if (again) return start();
      const done = waiters;
      waiters = [];
      done.forEach(function (w) { w(); });
    });
    return running;
  }
  Module['railyardSyncStore'] = function () {
    if (running) again = true;
    else start();
  };
  // Resolves once every commit made so far is in IndexedDB (the tests and the page's unload).
  Module['railyardStoreSaved'] = function () {
    if (!running) return Promise.resolve();
    return new Promise(function (resolve) { waiters.push(resolve); });
  };
  addEventListener('pagehide', function () { Module['railyardSyncStore'](); });
});
