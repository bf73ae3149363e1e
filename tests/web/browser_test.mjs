// The browser build in a real Chromium with a phone's screen and touch: consent, the main menu,
// the garage, level 1 started by taps, the car driven by a finger on the pedal, a match picture
// that is not blank, the balance kept across a reload after a scripted win, and no error in the
// console. Usage: node browser_test.mjs BUILD_WEB_DIR [--figures]
// (the page served is BUILD_WEB_DIR/test-page, the one with the test hooks; playwright-core is
// looked up from BUILD_WEB_DIR/tools; Chromium is the system's.)
import path from 'path';
import fs from 'fs';
import { check, counters, failures, frameIntervals, hasButton, intoLevel1, kPatience, launch, on, serve } from './page_driver.mjs';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const figures = process.argv.includes('--figures');
class Stop {}

const { server, url } = await serve(path.join(buildDir, 'test-page'));
const browser = await launch(buildDir);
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
  const f = await frameIntervals(page, 600);
  console.log('figure: match with ' + rivals + ' AI cars, ' + f.count + ' frames: median ' +
    f.median.toFixed(1) + ' ms (' + (1000 / f.median).toFixed(1) + ' fps), p99 ' + f.p99.toFixed(1) +
    ' ms (' + (1000 / f.p99).toFixed(1) + ' fps)');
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
  let s = await intoLevel1(d, url);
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
  let s = await intoLevel1(phone, url);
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
  console.log('ads closed by taps: ' + counters.adsClosed);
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
