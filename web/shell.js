// The page's side of the game: the loading bar while the files arrive, no scrolling or zooming
// under the fingers, and errors shown instead of a frozen bar.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  let total = 0;

  function fail(text) {
    loading.style.display = 'flex';
    loading.classList.add('failed');
    status.textContent = text;
  }

  // Pinch, double-tap zoom and pull-to-refresh stay off the page; the canvas handles its fingers.
  for (const type of ['touchmove', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }

  // Some browsers hand out the device's tilt only after the player has touched the page.
  document.addEventListener('touchend', function ask() {
    document.removeEventListener('touchend', ask);
    if (window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission) {
      DeviceOrientationEvent.requestPermission().catch(() => {});
    }
  });

  window.Module = {
    canvas: canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // "Downloading data... (12/345)" while the files arrive, "" once they are in.
    setStatus: (text) => {
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    monitorRunDependencies: (left) => {
      total = Math.max(total, left);
      if (!left) fill.style.width = '100%';
    },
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
  window.addEventListener('error', (e) => { if (!window.Module.calledRun) fail('Loading failed: ' + e.message); });
})();
