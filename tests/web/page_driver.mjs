// What the browser tests share: the checks' tally, the test page served on a free port, Debian's
// Chromium with software WebGL 2, a page driven through the game's state and taps, the way from
// the first load into level 1, and the page's frame intervals over a busy match.
import { createRequire } from 'module';
import { spawn } from 'child_process';
import path from 'path';

const here = path.dirname(new URL(import.meta.url).pathname);
export const root = path.resolve(here, '../..');

export const failures = [];
export function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
  return ok;
}
export const counters = { adsClosed: 0 };

// How long a step may take before the run counts as stuck; the game's own timings are checked on
// its clock, never against this.
export const kPatience = 60000;
export const hasButton = (name) => (s) => s.buttons.some((b) => b.name === name);

// `dir` served by web/serve.py on a free port: { server, url }.
export function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web/serve.py'), dir, '0'],
      { env: { ...process.env, RR_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (d) => resolve({ server, url: d.toString().trim() }));
    server.once('exit', (code) => reject(new Error('serve.py exited with ' + code)));
  });
}

// Debian's Chromium (RR_CHROMIUM elsewhere), headless, WebGL 2 in software; playwright-core is
// looked up from BUILD_WEB/tools.
export async function launch(buildDir) {
  const require = createRequire(path.join(buildDir, 'tools') + '/');
  const { chromium } = require('playwright-core');
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({
    executablePath: process.env.RR_CHROMIUM || '/usr/bin/chromium', headless: true, args,
  });
}

// What every page is driven with, phone or desktop: the game's state, waits, taps (a finger where
// the page has touch, else the mouse) and the keys' checks.
export function on(page, touch) {
  const tapAt = (x, y) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
  async function state() {
    return page.evaluate(() => {
      if (!window.Module || !Module.calledRun || !Module._railyard_page_state) return null;
      const s = JSON.parse(Module.UTF8ToString(Module._railyard_page_state()));
      return s.buttons ? s : null;  // {} until the game has started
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
        ++counters.adsClosed;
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

// From the page's first load to level 1 on the road: the consent panel accepted, the main menu
// after its wait, the garage, the level list; the state then, or null.
export async function intoLevel1({ page, state, waitFor, tap }, url) {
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

// Frame intervals of the page's animation frames (the game's loop) over `frames` frames: the
// median and 99th percentile in ms, and the frames presented a second.
export async function frameIntervals(page, frames) {
  const ms = await page.evaluate((n) => new Promise((resolve) => {
    const times = [];
    function tick(t) {
      times.push(t);
      if (times.length < n + 1) requestAnimationFrame(tick);
      else resolve(times.slice(1).map((v, i) => v - times[i]));
    }
    requestAnimationFrame(tick);
  }), frames);
  const total = ms.reduce((a, b) => a + b, 0);
  ms.sort((a, b) => a - b);
  return {
    count: ms.length,
    median: ms[Math.floor(ms.length / 2)],
    p99: ms[Math.min(ms.length - 1, Math.floor(ms.length * 0.99))],
    fps: 1000 * ms.length / total,
  };
}
