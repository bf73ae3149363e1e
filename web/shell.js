// The page's side of the game: the loading bar while the files arrive, no scrolling or zooming
// under the fingers, and errors shown instead of a frozen bar.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const fetched = {};

  function fail(text) {
    loading.style.display = 'flex';
    loading.classList.add('failed');
    status.textContent = text;
  }

  // Pinch, double-tap zoom and pull-to-refresh stay off the page; the canvas handles its fingers.
  for (const type of ['touchmove', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }

  // Some browsers hand out the device's tilt only after the player has touched the page, and
  // fullscreen and an orientation lock only in answer to a tap: the first tap asks for all three.
  // The match is laid out for a phone held sideways, so the lock (where the browser allows one,
  // in fullscreen) holds it there; elsewhere the game asks the player to turn the phone.
  document.addEventListener('touchend', function ask() {
    document.removeEventListener('touchend', ask);
    if (window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission) {
      DeviceOrientationEvent.requestPermission().catch(() => {});
    }
    const lock = () => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    };
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(lock, () => {});
    } else {
      lock();
    }
  });

  window.Module = {
    canvas: canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The program's own status lines ("Running..."); the bar is the loader's below.
    setStatus: (text) => {
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    // The data package and the WebAssembly, already fetched by the loader.
    getPreloadedPackage: (name) => fetched['railyard.data'] || null,
    // The program runs from a copy in memory: its files are named from the page, not from it.
    locateFile: (name) => name,
    onRuntimeInitialized: () => { loading.style.display = 'none'; canvas.focus(); },
    onAbort: (what) => fail('The game stopped: ' + what),
    // The game refused to start on faulty data: every fault, one a line, where the game would be.
    railyardDataFaults: (text) => {
      fail('The game cannot start: its data files have faults.');
      let list = document.getElementById('faults');
      if (!list) {
        list = document.createElement('pre');
        list.id = 'faults';
        loading.appendChild(list);
      }
      list.textContent = text;
    },
  };
  // Every file the page downloads, counted on one bar: build.json names them with their sizes
  // (the bytes as they arrive are unpacked, so a compressed response's length would not do).
  // The program comes last, once the WebAssembly and the data it starts on are in.
  async function load() {
    const build = await (await fetch('build.json', { cache: 'no-cache' })).json();
    const sizes = build.files;
    const total = Object.values(sizes).reduce((a, b) => a + b, 0);
    const got = {};
    const show = () => {
      const n = Object.values(got).reduce((a, b) => a + b, 0);
      fill.style.width = Math.min(100, 100 * n / total).toFixed(1) + '%';
    };
    async function bytes(name) {
      const response = await fetch(name);
      if (!response.ok) throw new Error(name + ': ' + response.status);
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        length += value.length;
        got[name] = length;
        show();
      }
      const all = new Uint8Array(length);
      let at = 0;
      for (const p of parts) { all.set(p, at); at += p.length; }
      return all;
    }
    const [wasm, data, program] = await Promise.all(
      ['railyard.wasm', 'railyard.data', 'railyard.js'].map(bytes));
    window.Module.wasmBinary = wasm.buffer;
    fetched['railyard.data'] = data.buffer;
    status.textContent = 'Starting…';
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([program], { type: 'text/javascript' }));
    script.onerror = () => fail('Loading failed: the program could not start');
    document.body.appendChild(script);
  }
  load().catch((e) => fail('Loading failed: ' + e.message));

  // After one visit the game plays offline (sw.js caches this build's files).
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline play is off: ' + e));
  }

  window.addEventListener('error', (e) => { if (!window.Module.calledRun) fail('Loading failed: ' + e.message); });
})();
