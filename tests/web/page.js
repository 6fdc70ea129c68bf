// The page under test: Debian's Chromium through playwright-core, against
// the page served on 127.0.0.1 (tests/web/extra.sh starts the server and
// passes its address in VB_URL).
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const URL = process.env.VB_URL || 'http://127.0.0.1:8765/';
const LOGICAL_WIDTH = 1080;

async function launch(args = []) {
  return chromium.launch({ executablePath: process.env.VB_CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

// A page of the game with its console errors collected; `query` is added to the address.
async function openGame(browser, { query = '', phone = true, context: contextOptions = {}, init } = {}) {
  const context = await browser.newContext({
    viewport: phone ? { width: 390, height: 844 } : { width: 540, height: 960 },
    deviceScaleFactor: phone ? 3 : 1,
    hasTouch: phone,
    isMobile: phone,
    ...contextOptions,
  });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(URL + (query ? '?' + query : ''));
  await page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 30000 });
  return { context, page, errors };
}

const dump = (page) => page.evaluate(() => window.vb.dump());
const run = (page, text) => page.evaluate((t) => window.vb.run(t), text);

// Waits until `test(dump)` holds, polling the page's dump.
async function until(page, test, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error('timed out waiting for ' + what + '; last dump: ' + JSON.stringify({
    scene: last.scene, state: last.state, paused: last.paused, buttons: last.buttons, panels: last.panels }));
}

// Start, the tutorial's button, and the first piece falling.
async function startRound(page) {
  await until(page, (d) => d.buttons.includes('buttonStart'), 'the Start button');
  await run(page, 'press buttonStart');
  await until(page, (d) => d.scene === 'Level' && d.buttons.includes('buttonTutorialStart'), 'the tutorial');
  await run(page, 'press buttonTutorialStart');
  return until(page, (d) => d.active && !d.paused && !d.buttons.includes('buttonTutorialStart'), 'a falling piece');
}

// CSS pixels of the page for logical pixels of the game (from the top left).
async function toPage(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = box.width / LOGICAL_WIDTH;
  return { x: box.x + x * scale, y: box.y + y * scale, scale };
}

// A touch gesture through the browser's own input (CDP), in CSS pixels.
async function touchPath(page, points, stepMs = 16) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(points[0]) });
  for (const p of points.slice(1)) {
    await page.waitForTimeout(stepMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
  }
  await page.waitForTimeout(stepMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The input lines of the scenario round (a fixed seed plays it alike
// everywhere) up to `seconds`; its dumps and screenshots are the native run's.
function roundInput(seconds) {
  const text = fs.readFileSync(path.join(__dirname, '../scenarios/round.txt'), 'utf8');
  return text.split('\n').filter((line) => {
    const m = /^at ([0-9.]+) (touch|mouse|key|press|focus)/.exec(line);
    return m && Number(m[1]) <= seconds;
  }).join('\n') + '\n';
}

// The page as the browser hides it (a headless page never is).
const hidePage = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
});

// A touch swipe of one step to the right from the well's middle; answers the
// dump once the falling piece has moved. One step is 80 logical pixels,
// whatever the screen: a swipe of 120 logical pixels steps once.
async function swipeOneStep(page, start) {
  const from = await toPage(page, 540, 1000);
  const step = 120 * from.scale;
  await touchPath(page, [from, { x: from.x + step / 2, y: from.y }, { x: from.x + step, y: from.y }]);
  return until(page, (d) => d.active && d.active.x !== start.active.x, 'the piece to move');
}

module.exports = { URL, launch, openGame, dump, run, until, startRound, toPage, touchPath, roundInput, hidePage, swipeOneStep };
