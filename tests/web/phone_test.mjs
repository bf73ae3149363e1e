// The browser build on a phone's screen, held both ways at 3 pixels a point with touch: the frames
// presented in a match with 10 AI cars at each size, one line each
// ("phone 390x844x3: 61.2 fps, p99 24.0 ms"; figures, not checks); a hidden page and a lost
// focus each open the pause menu; and a browser that refuses the page its storage gets the
// not-saving notice on screen. Usage: node phone_test.mjs BUILD_WEB_DIR (the test page;
// playwright-core from BUILD_WEB_DIR/tools; Debian's Chromium).
import path from 'path';
import fs from 'fs';
import { check, failures, frameIntervals, hasButton, intoLevel1, kPatience, launch, on, serve } from './page_driver.mjs';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const outDir = process.env.RR_WEB_SHOTS || path.join(buildDir, 'test-shots');
fs.mkdirSync(outDir, { recursive: true });
const { server, url } = await serve(path.join(buildDir, 'test-page'));
const browser = await launch(buildDir);
const sideways = { width: 844, height: 390 }, upright = { width: 390, height: 844 };
const context = await browser.newContext({
  viewport: sideways, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
const consoleErrors = [];
page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
page.on('pageerror', (e) => consoleErrors.push('page error: ' + e.message));
const phone = on(page, true);

// The frames of the match at the page's size now, printed as the figure line.
async function figure(size) {
  await page.setViewportSize(size);
  await page.waitForTimeout(1500);  // the resize taken in, the resolution settled
  const f = await frameIntervals(page, 600);
  const shown = await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._railyard_frame_figures())));
  console.log('phone ' + size.width + 'x' + size.height + 'x3: ' + f.fps.toFixed(1) + ' fps, p99 ' +
    f.p99.toFixed(1) + ' ms');
  console.log('  (median ' + f.median.toFixed(1) + ' ms; the game: canvas ' + shown.drawable_w + 'x' +
    shown.drawable_h + ' at ' + shown.page_ratio + ' pixels a point, scene at ' +
    shown.scene_scale.toFixed(2) + ' of it, ' + shown.fps.toFixed(1) + ' fps)');
  // Whatever ratio the frames left it at, the canvas has the page's shape: nothing squeezed.
  const k = shown.page_ratio;
  check(k >= 1 && k <= 3 && Math.abs(shown.drawable_w - Math.floor(size.width * k)) <= 1 &&
    Math.abs(shown.drawable_h - Math.floor(size.height * k)) <= 1,
    'the canvas is the page at ' + k + ' pixels a point (' + shown.drawable_w + 'x' + shown.drawable_h + ')');
  await page.screenshot({ path: path.join(outDir, 'phone-match-' + size.width + 'x' + size.height + '.png') });
}

// The page put behind another tab and brought back, as a phone's browser does: `hidden` says which.
const setHidden = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// The match pauses when the page goes out of sight or loses the focus, and stands still until
// the player resumes it.
async function pausesWhenAway() {
  const resumed = (x) => !hasButton('ResumeButton')(x);
  const away = [
    ['a hidden page', async () => { await setHidden(true); await page.waitForTimeout(300); await setHidden(false); }],
    ['a lost focus', () => page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')))],
  ];
  for (const [what, leave] of away) {
    if (!await phone.waitFor('the match running', resumed, kPatience)) return;
    await leave();
    const paused = await phone.waitFor('the pause menu after ' + what, hasButton('ResumeButton'), 5000);
    if (!check(!!paused, what + ' opens the pause menu')) continue;
    await page.waitForTimeout(500);
    check((await phone.state()).clock === paused.clock, 'the match clock stands still after ' + what);
    await phone.tap('ResumeButton');
  }
}

// A browser that refuses the page its storage (as private modes do): the game plays, and says
// on screen that progress is not being saved.
async function storageRefused() {
  const ctx = await browser.newContext({ viewport: sideways, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await ctx.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }));
  const p = await ctx.newPage();
  const d = on(p, true);
  await p.goto(url);
  const s = await d.waitFor('the consent panel without storage', hasButton('AcceptButton'), kPatience);
  check(s && /^Progress is not being saved: the browser refuses this page its storage/.test(s.save_notice),
    'the not-saving notice when the browser refuses storage (' + (s && s.save_notice) + ')');
  await p.screenshot({ path: path.join(outDir, 'phone-storage-refused.png') });
  await ctx.close();
}

// After one visit the page plays with no network: its service worker has the build.
async function offline() {
  const ctx = await browser.newContext({ viewport: sideways, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const p = await ctx.newPage();
  const d = on(p, true);
  await p.goto(url);
  await d.waitFor('the consent panel', hasButton('AcceptButton'), kPatience);
  const cached = await p.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await ctx.setOffline(true);
  await p.reload();
  const s = await d.waitFor('the game offline', hasButton('AcceptButton'), kPatience);
  check(cached && !!s, 'the page plays offline after one visit');
  await p.screenshot({ path: path.join(outDir, 'phone-offline.png') });
  await ctx.close();
}

try {
  let s = await intoLevel1(phone, url);
  if (s) s = await phone.waitFor('the driving controls', hasButton('AccelerateButton'), kPatience);
  if (s) {
    await pausesWhenAway();
    const rivals = await page.evaluate(() => Module._railyard_fill_rivals(10));
    check(rivals >= 10, 'the match has 10 AI cars (' + rivals + ')');
    await figure(sideways);
    await figure(upright);
    // Held upright, the match waits behind the prompt to turn the phone.
    check(hasButton('ResumeButton')(await phone.state()), 'a phone held upright pauses the match behind the prompt');
  }
  await storageRefused();
  await offline();
} finally {
  check(consoleErrors.length === 0, 'no error in the console' + (consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''));
  await browser.close();
  server.kill();
}
console.log(failures.length ? failures.length + ' check(s) failed' : 'all checks passed');
process.exit(failures.length ? 1 : 0);
