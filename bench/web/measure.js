// Figures of the browser build in headless Chromium, printed (not judged):
//   node bench/web/measure.js URL SITE_FOLDER
// the gzip size of everything a first visit downloads, navigation to the
// menu shown, the frame's work at 540 x 960 during a scripted round, canvas
// updates of the pause panel at rest, and the wasm heap.
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require(path.join(__dirname, '../../tests/web/node_modules/playwright-core'));

const [url, site] = process.argv.slice(2);

function round(seconds) {
  const text = fs.readFileSync(path.join(__dirname, '../../tests/scenarios/round.txt'), 'utf8');
  return text.split('\n').filter((l) => { const m = /^at ([0-9.]+) (touch|mouse|key|press)/.exec(l); return m && +m[1] <= seconds; }).join('\n');
}

(async () => {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true });
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const fetched = new Set();
  page.on('requestfinished', (r) => fetched.add(new URL(r.url()).pathname));
  const times = [];
  for (let i = 0; i < 3; i++) {
    await page.goto(url + '?services=offline&seed=5');
    await page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 30000 });
    times.push(await page.evaluate(() => window.vb.page.menuShownAt));
  }
  let gzip = 0;
  const files = [];
  for (const p of fetched) {
    const file = path.join(site, p === '/' ? 'index.html' : p);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    const z = zlib.gzipSync(bytes, { level: 9 }).length;
    gzip += z;
    files.push(`${path.basename(file)} ${bytes.length} -> ${z}`);
  }
  console.log('first visit downloads: ' + files.join(', '));
  console.log(`first visit, gzip: ${(gzip / 1048576).toFixed(3)} MB`);
  console.log(`navigation to menu shown: ${times.map((t) => t.toFixed(0)).join(', ')} ms`);

  // A scripted round at the page's own pace, the frame's work timed in the page.
  await page.evaluate(() => window.vbScript = undefined);
  await context.addInitScript(`window.vbScript = ${JSON.stringify(round(12))};`);
  await page.goto(url + '?services=offline&seed=5&fixedStep=1');
  await page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 30000 });
  await page.waitForFunction(() => window.vb.dump().scene === 'Level', null, { timeout: 30000 });
  await page.evaluate(() => window.vb.resetStats());
  await page.waitForTimeout(12000);
  const play = await page.evaluate(() => window.vb.stats());
  console.log(`frame work during play (${play.width} x ${play.height}, ${play.samples} frames): median ${play.median.toFixed(3)} ms, p99 ${play.p99.toFixed(3)} ms, max ${play.max.toFixed(3)} ms`);
  console.log('slowest frames (frame: ms): ' + play.slowest.map(([f, ms]) => `${f}: ${ms.toFixed(2)}`).join(', '));

  // The pause panel at rest.
  await page.waitForFunction(() => window.vb.dump().buttons.includes('buttonPause'), null, { timeout: 30000 });
  await page.evaluate(() => window.vb.run('press buttonPause'));
  await page.waitForTimeout(1000);
  const before = await page.evaluate(() => ({ blits: window.vb.page.blits, frames: window.vb.stats().changedFrames, paused: window.vb.dump().paused, state: window.vb.dump().state, panels: window.vb.dump().panels }));
  console.log(JSON.stringify(before));
  await page.waitForTimeout(20000);
  const after = await page.evaluate(() => ({ blits: window.vb.page.blits, frames: window.vb.stats().changedFrames }));
  console.log(`pause panel at rest (paused: ${before.paused}): ${after.frames - before.frames} frames changed the canvas ` +
              `(${after.blits - before.blits} rectangles) in the 20 s after the first second`);
  console.log(`wasm heap: ${(await page.evaluate(() => window.vb.heapBytes()) / 1048576).toFixed(1)} MB`);
  await browser.close();
})();
