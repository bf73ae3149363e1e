// The browser build in a real Chromium with a phone's screen and touch: consent, the main menu,
// the garage, level 1 started by taps, the car driven by a finger on the pedal, a match picture
// that is not blank, the balance kept across a reload after a scripted win, and no error in the
// console. Usage: node browser_test.mjs BUILD_WEB_DIR [--figures]
// (the page served is BUILD_WEB_DIR/test-page, the one with the test hooks; playwright-core is
// looked up from BUILD_WEB_DIR/tools; Chromium is the system's.)
import { createRequire } from 'module';
import { spawn } from 'child_process';
import path from 'path';
import fs from 'fs';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const figures = process.argv.includes('--figures');
const require = createRequire(path.join(buildDir, 'tools') + '/');
const { chromium } = require('playwright-core');
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');

const failures = [];
class Stop {}
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
  return ok;
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web/serve.py'), path.join(buildDir, 'test-page'), '0'],
      { env: { ...process.env, RR_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (d) => resolve({ server, url: d.toString().trim() }));
    server.once('exit', (code) => reject(new Error('serve.py exited with ' + code)));
  });
}

const { server, url } = await serve();
const browser = await chromium.launch({
  executablePath: process.env.RR_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
});
// A phone held sideways: 844 x 390 points at 3 pixels a point would be 2532 x 1170; 2 keeps the
// software renderer's frames affordable.
// The figures use the desktop benchmark's 1280 x 720 pixels.
const context = await browser.newContext({
  viewport: figures ? { width: 640, height: 360 } : { width: 844, height: 390 },
  deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
const consoleErrors = [];
page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
page.on('pageerror', (e) => consoleErrors.push('page error: ' + e.message));

const hasButton = (name) => (s) => s.buttons.some((b) => b.name === name);
let adsClosed = 0;
// How long a step may take before the run counts as stuck; the game's own timings are checked on
// its clock, never against this.
const kPatience = 60000;

// What every page is driven with, phone or desktop: the game's state, waits, taps (a finger where
// the page has touch, else the mouse) and the keys' checks.
function on(page, touch) {
  const tapAt = (x, y) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
  async function state() {
    return page.evaluate(() => {
      if (!window.Module || !Module.calledRun || !Module._railyard_page_state) return null;
      return JSON.parse(Module.UTF8ToString(Module._railyard_page_state()));
    });
  }
  // Waits for the game to reach a state; a full-screen ad that comes up meanwhile is closed by a tap
  // on its X, as a player would.
  async function waitFor(what, pred, ms) {
    const start = Date.now();
    for (;;) {
      const s = await state();
      if (s && pred(s)) return s;
      if (s && s.ad_close) {
        const p = await toPoints(s.ad_close);
        await tapAt(p.x, p.y);
        ++adsClosed;
      }
      if (Date.now() - start > ms) {
        check(false, what + ' within ' + ms / 1000 + ' s (last state: ' +
          JSON.stringify(s && { scene: s.scene, buttons: s.buttons.map((b) => b.name) }) + ')');
        return null;
      }
      await page.waitForTimeout(50);
    }
  }
  // Drawable pixels to CSS points.
  async function toPoints(b) {
    const k = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
    return { x: (b.x + b.w / 2) / k, y: (b.y + b.h / 2) / k };
  }
  async function tap(name) {
    const s = await state();
    const b = s && s.buttons.find((x) => x.name === name);
    if (!check(!!b, 'a "' + name + '" button to tap')) return false;
    const p = await toPoints(b);
    await tapAt(p.x, p.y);
    return true;
  }
  // Waits until the game has taken in the last lifted finger or key: its wheels straighten.
  const settled = () => waitFor('the wheels straight again', (x) => x.player && Math.abs(x.player.steer) < 1, kPatience);
  // Keys as on the desktop: W or the arrows drive and steer, Space fires, Esc pauses and Esc again
  // goes back to the match.
  async function keys(rightSign) {
    await page.locator('#canvas').focus();
    const hold = async (names, ms) => {
      for (const k of names) await page.keyboard.down(k);
      await page.waitForTimeout(ms);
      for (const k of names) await page.keyboard.up(k);
    };
    // Back first, clear of whatever the car may have run into, then forward.
    const throttleWith = async (key, ms) => {
      const from = (await state()).player;
      await page.keyboard.down(key);
      await page.waitForTimeout(ms / 2);
      const during = (await state()).player;
      await page.waitForTimeout(ms / 2);
      await page.keyboard.up(key);
      const to = (await state()).player;
      return { throttle: during.throttle, moved: Math.hypot(to.x - from.x, to.z - from.z) };
    };
    const back = await throttleWith('ArrowDown', 1000);
    const ahead = await throttleWith('ArrowUp', 1500);
    // Long into the run the car may have met a wall or a ramp on either side: it has to move one
    // way or the other, under the throttle each key gives.
    check(back.throttle < -0.9 && ahead.throttle > 0.9 && Math.max(back.moved, ahead.moved) > 1,
      'the arrows drive the car (throttle ' + back.throttle + ' then ' + ahead.throttle + '; ' +
      back.moved.toFixed(1) + ' m back, ' + ahead.moved.toFixed(1) + ' m forward)');
    const steerWith = async (names) => {
      for (const k of names) await page.keyboard.down(k);
      await page.waitForTimeout(600);
      const during = (await state()).player.steer;
      for (const k of names) await page.keyboard.up(k);
      await settled();
      return during;
    };
    const right = await steerWith(['ArrowUp', 'ArrowRight']);
    const left = await steerWith(['KeyW', 'KeyA']);
    check(Math.sign(right) === rightSign && Math.sign(left) === -rightSign &&
      Math.abs(right) > 3 && Math.abs(left) > 3,
      'the right arrow and A steer the car (front wheels ' + right.toFixed(0) + ' and ' + left.toFixed(0) + ' degrees)');
    const shots = (await state()).player.shots;
    await hold(['Space'], 150);
    const fired = await waitFor('a shot fired by Space', (x) => x.player && x.player.shots < shots, 5000);
    check(!!fired, 'Space fires (' + shots + ' shots before, ' + (fired ? fired.player.shots : '?') + ' after)');
    await page.waitForTimeout(600);  // past the fire interval, so nothing is left to the next step
    await page.keyboard.press('Escape');
    const paused = await waitFor('the pause menu after Esc', hasButton('ResumeButton'), 5000);
    check(!!paused, 'Esc pauses the match');
    if (paused) {
      const clock = paused.clock;
      await page.waitForTimeout(500);
      check((await state()).clock === clock, 'the match clock stands still while paused');
      await page.keyboard.press('Escape');
      const resumed = await waitFor('the match after a second Esc', (x) => !hasButton('ResumeButton')(x), 5000);
      check(!!resumed, 'Esc again goes back to the match');
    }
  }

  return { page, state, waitFor, toPoints, tap, settled, keys };
}
const phone = on(page, true);
const { state, waitFor, toPoints, tap, settled, keys } = phone;

// Fingers held on controls, several at once: touch events through the DevTools protocol. `during`
// runs while they are down.
async function holdFingers(names, ms, during) {
  const s = await state();
  const points = [];
  for (const name of names) {
    const b = s.buttons.find((x) => x.name === name);
    if (!check(!!b, 'a "' + name + '" control to hold')) return;
    const p = await toPoints(b);
    points.push({ x: p.x, y: p.y, id: points.length + 1 });
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  if (during) await during();
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
async function centreOf(name) {
  const s = await state();
  const b = s.buttons.find((x) => x.name === name);
  return b ? toPoints(b) : null;
}
// Fingers through the DevTools protocol: `points` go down, then each of `moves` (the same
// fingers elsewhere) follows; the game's state is read `ms` after the last of them, and the
// fingers are lifted `ms` later. Returns that state; `shot` names a picture of the canvas taken
// then.
async function fingersFor(points, moves, ms, shot) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  for (const m of moves) {
    await page.waitForTimeout(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: m });
  }
  await page.waitForTimeout(ms);
  const during = await state();
  if (shot) await canvasShot(path.join(outDir, shot));
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  return during;
}
const setControls = (n) => page.evaluate((k) => Module._railyard_set_controls(k), n);

// The steering wheel, the joystick and tilt, each handed to the car as the settings would; in
// each the car's front wheels turn both ways, the same way round as the buttons turn them
// (`rightSign`), and the wheel and the stick show on screen as they are worked.
async function otherSchemes(rightSign) {
  const pedal = await centreOf('AccelerateButton');
  const l = await centreOf('LeftButton');
  const r = await centreOf('RightButton');
  if (!check(pedal && l && r, 'the pedal and both steering buttons on screen')) return;
  const bothWays = (what, right, left) => check(
    Math.sign(right.player.steer) === rightSign && Math.sign(left.player.steer) === -rightSign &&
    Math.abs(right.player.steer) > 3 && Math.abs(left.player.steer) > 3,
    what + ' (front wheels ' + right.player.steer.toFixed(0) + ' and ' + left.player.steer.toFixed(0) + ' degrees)');

  check(await setControls(1), 'the steering-wheel scheme');
  // A thumb on the pedal, another taking the wheel at a steering button.
  const wheel = async (grip) => {
    const s = await fingersFor([{ x: pedal.x, y: pedal.y, id: 1 }, { x: grip.x, y: grip.y, id: 2 }], [], 600,
      grip === r ? 'wheel.png' : null);
    await settled();
    return s;
  };
  const wr = await wheel(r);
  const wl = await wheel(l);
  check(wr.touch.kind === 'wheel' && wr.touch.turn > 0.9 && wl.touch.turn < -0.9,
    'the wheel is drawn, turned under the finger (' + JSON.stringify(wr.touch) + ')');
  check(wr.touch.replaces === 2, 'the steering buttons are drawn as the wheel, not under it');
  bothWays('the wheel steers the car both ways', wr, wl);
  const after = (await state()).touch;
  check(after && after.kind === 'wheel' && after.turn === 0, 'the wheel comes back when let go');

  check(await setControls(2), 'the joystick scheme');
  // One finger lands on a driving control and pushes forward and to a side.
  const stick = async (side) => {
    const s = await fingersFor([{ x: pedal.x, y: pedal.y, id: 1 }],
      [[{ x: pedal.x + side * 20, y: pedal.y - 35, id: 1 }], [{ x: pedal.x + side * 40, y: pedal.y - 70, id: 1 }]], 600,
      side > 0 ? 'stick.png' : null);
    await settled();
    return s;
  };
  const sr = await stick(1);
  const sl = await stick(-1);
  check(sr.touch.kind === 'stick' && sr.touch.knob_x > sr.touch.cx && sr.touch.knob_y < sr.touch.cy &&
    sl.touch.knob_x < sl.touch.cx,
    'the stick is drawn, its knob under the finger (' + JSON.stringify(sr.touch) + ')');
  bothWays('the stick steers the car both ways', sr, sl);
  check(sr.player.throttle > 0.3 && sl.player.throttle > 0.3,
    'the stick pushed forward is the car\'s throttle (' + sr.player.throttle.toFixed(2) + ', ' + sl.player.throttle.toFixed(2) + ')');

  check(await setControls(3), 'the tilt scheme');
  // The device tipped one way, then the other: whichever way the screen is turned, one of beta
  // and gamma is the steering axis.
  const orientation = (deg) => page.evaluate((a) => window.dispatchEvent(new DeviceOrientationEvent(
    'deviceorientation', { alpha: 0, beta: a, gamma: a, absolute: false })), deg);
  const tilt = async (deg) => {
    await orientation(deg);
    const s = await fingersFor([{ x: pedal.x, y: pedal.y, id: 1 }], [], 600);
    await orientation(0);
    await settled();
    return s;
  };
  const t1 = (await tilt(20)).player.steer;
  const t2 = (await tilt(-20)).player.steer;
  check(Math.abs(t1) > 3 && Math.abs(t2) > 3 && Math.sign(t1) !== Math.sign(t2),
    'tilting the device steers the car both ways (front wheels ' + t1.toFixed(0) + ' and ' + t2.toFixed(0) + ' degrees)');
  const none = (await state()).touch;
  check(none && none.kind === 'none', 'no wheel or stick drawn in the tilt scheme');
  check(await setControls(0), 'back to the buttons');
}
// Frame intervals of the page's animation frames (the game's loop) over a match with 10 AI cars.
async function measureFrames() {
  const rivals = await page.evaluate(() => Module._railyard_fill_rivals(10));
  await page.waitForTimeout(1000);
  const ms = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    function tick(t) {
      times.push(t);
      if (times.length < 601) requestAnimationFrame(tick);
      else resolve(times.slice(1).map((v, i) => v - times[i]));
    }
    requestAnimationFrame(tick);
  }));
  ms.sort((a, b) => a - b);
  const median = ms[Math.floor(ms.length / 2)];
  const p99 = ms[Math.min(ms.length - 1, Math.floor(ms.length * 0.99))];
  console.log('figure: match with ' + rivals + ' AI cars, ' + ms.length + ' frames: median ' +
    median.toFixed(1) + ' ms (' + (1000 / median).toFixed(1) + ' fps), p99 ' + p99.toFixed(1) +
    ' ms (' + (1000 / p99).toFixed(1) + ' fps)');
}
function canvasShot(file) {
  return page.locator('#canvas').screenshot({ path: file });
}
// Distinct colours in a PNG's pixels, sampled: a blank canvas has one.
async function distinctColours() {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const c = Module.canvas;
      const copy = document.createElement('canvas');
      copy.width = 96; copy.height = 48;
      const g = copy.getContext('2d');
      g.drawImage(c, 0, 0, 96, 48);
      const px = g.getImageData(0, 0, 96, 48).data;
      const seen = new Set();
      for (let i = 0; i < px.length; i += 4) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3);
      resolve(seen.size);
    });
  }));
}

// From the page's first load to level 1 on the road: the consent panel accepted, the main menu
// after its wait, the garage, the level list; the state then, or null.
async function intoLevel1({ page, state, waitFor, tap }) {
  const t0 = Date.now();
  await page.goto(url);
  let s = await waitFor('the consent panel', hasButton(process.env.RR_ACCEPT || 'AcceptButton'), kPatience);
  const consentMs = Date.now() - t0;
  console.log('figure: page load to consent panel ' + consentMs + ' ms');
  if (s) {
    // The wait is on the game's clock, which a slow machine's long frames stretch.
    const acceptedAt = s.clock;
    await tap('AcceptButton');
    s = await waitFor('the main menu', (x) => x.prefs.FirstTimeInGame === 1 &&
      x.buttons.some((b) => b.name === 'Play'), 60000);
    if (s) {
      const waited = s.clock - acceptedAt;
      check(waited >= 8 && waited < 9, 'the main menu 8 s of game time after accepting (' + waited.toFixed(2) + ' s)');
    }
  }
  if (s) {
    await page.waitForTimeout(1500);
    await tap('Play');
    s = await waitFor('the garage', (x) => x.scene === 'vehicleSelection_687', kPatience);
  }
  if (s) {
    s = await waitFor('the garage\'s play button', hasButton('PlayButton'), kPatience);
    check(s && s.prefs.Vehicle1 === 1, 'the garage owns the first car');
  }
  if (s) {
    await page.waitForTimeout(800);  // the garage's panels settle
    await tap('PlayButton');
    s = await waitFor('the level list', hasButton('Level1'), kPatience);
  }
  if (s) {
    await page.waitForTimeout(500);
    await tap('Level1');
    s = await waitFor('the level\'s play button', hasButton('LevelPlayButton'), kPatience);
  }
  if (s) {
    await tap('LevelPlayButton');
    s = await waitFor('level 1 started', (x) => x.scene === 'GamePlay_687' && x.player, kPatience);
  }
  return s;
}

// A desktop browser: no touch, a 1280 x 720 window, a standard-mapping gamepad plugged in before
// the page loads (the browser's gamepad list replaced by one whose sticks and buttons the test
// moves). The keys drive, steer and pause as on the phone's page; the pad's left stick steers
// the same way round as the right arrow, its right trigger drives and X fires.
async function desktop(rightSign) {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: false, isMobile: false });
  await ctx.addInitScript(() => {
    const pad = {
      id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
      timestamp: performance.now(), axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    Object.defineProperty(Navigator.prototype, 'getGamepads', { configurable: true, value: () => [pad, null, null, null] });
    // The pad's state: left stick x, and the buttons held (standard indices). A new timestamp
    // is what tells a reader that the pad changed.
    window.railyardTestPad = {
      pad,
      set(leftX, held) {
        pad.axes[0] = leftX;
        pad.buttons.forEach((b, i) => { b.pressed = b.touched = held.includes(i); b.value = b.pressed ? 1 : 0; });
        pad.timestamp = performance.now();
      },
    };
  });
  const dpage = await ctx.newPage();
  dpage.on('console', (m) => { if (m.type() === 'error') consoleErrors.push('desktop: ' + m.text()); });
  dpage.on('pageerror', (e) => consoleErrors.push('desktop page error: ' + e.message));
  const d = on(dpage, false);
  let s = await intoLevel1(d);
  if (s) {
    check(!s.touch || s.touch.kind === 'none', 'no on-screen driving controls drawn without touch');
    await dpage.evaluate(() => {
      const e = new Event('gamepadconnected');
      e.gamepad = window.railyardTestPad.pad;
      window.dispatchEvent(e);
    });
    await d.keys(rightSign);
    const pad = (leftX, held) => dpage.evaluate(([x, h]) => window.railyardTestPad.set(x, h), [leftX, held]);
    const kRightTrigger = 7, kX = 2;
    // A real stick never rests at exactly 0, and SDL takes a pad's first reading of an axis as
    // where it rests, not as a move: the fake's stick is read once at rest as a real one would be.
    await pad(0.02, []);
    await dpage.waitForTimeout(300);
    await pad(0.9, [kRightTrigger]);
    await dpage.waitForTimeout(600);
    const right = (await d.state()).player;
    await pad(-0.9, [kRightTrigger]);
    await dpage.waitForTimeout(600);
    const left = (await d.state()).player;
    await pad(0, []);
    await d.settled();
    check(Math.sign(right.steer) === rightSign && Math.sign(left.steer) === -rightSign &&
      Math.abs(right.steer) > 3 && Math.abs(left.steer) > 3,
      'the pad\'s left stick steers the car both ways (front wheels ' + right.steer.toFixed(0) + ' and ' + left.steer.toFixed(0) + ' degrees)');
    check(right.throttle > 0.9 && left.throttle > 0.9,
      'the pad\'s right trigger drives (throttle ' + right.throttle + ', ' + left.throttle + ')');
    const shots = (await d.state()).player.shots;
    await pad(0, [kX]);
    const fired = await d.waitFor('a shot fired by the pad\'s X', (x) => x.player && x.player.shots < shots, 5000);
    await pad(0, []);
    check(!!fired, 'the pad\'s X fires (' + shots + ' shots before, ' + (fired ? fired.player.shots : '?') + ' after)');
    await dpage.screenshot({ path: path.join(outDir, 'desktop.png') });
  }
  await ctx.close();
}

const outDir = process.env.RR_WEB_SHOTS || path.join(buildDir, 'test-shots');
fs.mkdirSync(outDir, { recursive: true });
let phoneRightSign = 0;
try {
  let s = await intoLevel1(phone);
  if (s) {
    check(s.prefs.Level === 0, 'the first level (index 0) is the one played');
    s = await waitFor('the driving controls', hasButton('AccelerateButton'), kPatience);
  }
  if (s) {
    const before = s.player;
    await holdFingers(['AccelerateButton'], 2500);
    const after = (await state()).player;
    const moved = Math.hypot(after.x - before.x, after.z - before.z);
    check(moved > 3, 'the car moves under a finger on the pedal (' + moved.toFixed(1) + ' m in 2.5 s)');
    // Two fingers: the pedal and a steering button, taken at once: the car's throttle and its
    // front wheels, each button its own way. The wheels' angle under the right button is the
    // sign every other scheme is held to.
    const pedal = await centreOf('AccelerateButton');
    const both = async (button) => {
      const b = await centreOf(button);
      const st = await fingersFor([{ x: pedal.x, y: pedal.y, id: 1 }, { x: b.x, y: b.y, id: 2 }], [], 600);
      await settled();
      return st.player;
    };
    const left = await both('LeftButton');
    const right = await both('RightButton');
    const rightSign = Math.sign(right.steer);
    phoneRightSign = rightSign;
    check(left.throttle > 0.9 && right.throttle > 0.9 && rightSign !== 0 &&
      Math.sign(left.steer) === -rightSign && Math.abs(left.steer) > 3 && Math.abs(right.steer) > 3,
      'two fingers drive and steer at once (throttle ' + left.throttle + ', ' + right.throttle +
      '; front wheels ' + left.steer.toFixed(0) + ' and ' + right.steer.toFixed(0) + ' degrees)');
    await otherSchemes(rightSign);
    await keys(rightSign);
    const shot = path.join(outDir, 'match.png');
    await canvasShot(shot);
    const colours = await distinctColours();
    check(colours > 40, 'the match canvas is not blank (' + colours + ' colours, ' + shot + ')');
    if (figures) {
      // The busy match is the figure; the win below needs a match that is still on.
      await measureFrames();
      throw new Stop();
    }

    // A scripted win: every AI car the mission asks for is wrecked, the dialog pays out.
    const balance = s.prefs.TotalEarning || 0;
    const wrecked = await page.evaluate(() => Module._railyard_wreck_rivals(1000));
    s = await waitFor('the level-complete payout', (x) => (x.prefs.TotalEarning || 0) > balance, kPatience);
    if (s) {
      const paid = s.prefs.TotalEarning;
      check(paid === balance + 1000 + 200 * wrecked, 'the payout is 1000 + 200 per wrecked car (' + paid + ')');
      await page.evaluate(() => Module.railyardStoreSaved());
      await page.reload();
      const back = await waitFor('the game after the reload', (x) => x.prefs.FirstTimeInGame === 1, kPatience);
      if (back) {
        check(back.prefs.TotalEarning === paid, 'the balance survives a reload (' + back.prefs.TotalEarning + ')');
        check(back.prefs.UnlockedLevel === 1, 'the unlocked level survives a reload');
        check(!back.buttons.some((b) => b.name === 'AcceptButton'), 'no consent panel after accepting once');
      }
    }
  }
  // The page's side of a start refused on faulty data: the faults where the game would be.
  const fault = 'levels.json: levels[0].time: expected a number, found "x"';
  check(await page.evaluate((t) => {
    Module.railyardDataFaults(t + '\n');
    const shown = getComputedStyle(document.getElementById('loading')).display !== 'none';
    return shown && document.getElementById('faults').textContent.includes(t);
  }, fault), 'data faults are shown on the page');
  // The phone's page is done with: its frames would only slow the desktop's.
  await page.screenshot({ path: path.join(outDir, 'last.png') });
  await page.close();
  if (phoneRightSign) await desktop(phoneRightSign);
  console.log('ads closed by taps: ' + adsClosed);
} catch (e) {
  if (!(e instanceof Stop)) throw e;
} finally {
  if (!page.isClosed()) await page.screenshot({ path: path.join(outDir, 'last.png') });
  check(consoleErrors.length === 0, 'no error in the console' + (consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''));
  await browser.close();
  server.kill();
}
console.log(failures.length ? failures.length + ' check(s) failed' : 'all checks passed');
process.exit(failures.length ? 1 : 0);
