// Figures of the page as a phone's web app in headless Chromium, printed
// (not judged), and its screenshots on three emulated phones:
//   node bench/web/phone.js URL [SCREENSHOT_FOLDER]
// navigation to the menu shown and the frame's work during play on each of
// the three phones with the CPU slowed four times (CDP
// Emulation.setCPUThrottlingRate), a second visit with
// no network to the menu shown, and the size of the offline copy as stored.
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require(path.join(__dirname, '../../tests/web/node_modules/playwright-core'));

const [url, shots] = process.argv.slice(2);
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const phones = [['small-360x640', 360, 640, 2], ['tall-390x844', 390, 844, 3], ['tablet-820x1180', 820, 1180, 2]];
const menuShown = (page) => page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 60000 });
const dump = (page) => page.evaluate(() => window.vb.dump());
async function until(page, test) {
  for (let i = 0; i < 600; i++) { if (test(await dump(page))) return; await page.waitForTimeout(50); }
  throw new Error('timed out');
}
function round(seconds) {
  const text = fs.readFileSync(path.join(__dirname, '../../tests/scenarios/round.txt'), 'utf8');
  return text.split('\n').filter((l) => { const m = /^at ([0-9.]+) (touch|mouse|key|press)/.exec(l); return m && +m[1] <= seconds; }).join('\n');
}

(async () => {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true });

  // Slowed four times, on each phone: the first visit's menu, then a
  // scripted round at the page's own pace (the canvas's pixels as the page
  // chose them for this device).
  for (const [name, width, height, scale] of phones) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const times = [];
    await page.goto(url + '?services=offline&seed=5');
    await menuShown(page);
    times.push(await page.evaluate(() => window.vb.page.menuShownAt));
    await page.addInitScript(`window.vbScript = ${JSON.stringify(round(12))};`);
    await page.goto(url + '?services=offline&seed=5');
    await menuShown(page);
    times.push(await page.evaluate(() => window.vb.page.menuShownAt));
    console.log(`${name}, CPU 4x slower, navigation to menu shown: first visit ${times[0].toFixed(0)} ms, again ${times[1].toFixed(0)} ms`);
    await page.waitForFunction(() => window.vb.dump().scene === 'Level', null, { timeout: 30000 });
    await page.evaluate(() => window.vb.resetStats());
    await page.waitForTimeout(12000);
    const play = await page.evaluate(() => window.vb.stats());
    const heap = await page.evaluate(() => window.vb.heapBytes());
    console.log(`${name}, CPU 4x slower, frame work during play (${play.width} x ${play.height}, ${play.samples} frames): ` +
                `median ${play.median.toFixed(3)} ms, p99 ${play.p99.toFixed(3)} ms, max ${play.max.toFixed(3)} ms; ` +
                `wasm heap ${(heap / 1048576).toFixed(1)} MB`);
    console.log(`${name}, slowest frames (frame: ms): ` + play.slowest.map(([f, ms]) => `${f}: ${ms.toFixed(2)}`).join(', '));
    await context.close();
  }

  // A second visit with no network, and what the offline copy keeps.
  {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(url + '?services=offline');
    await menuShown(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    await context.setOffline(true);
    const times = [];
    for (let i = 0; i < 3; i++) {
      await page.goto(url + '?services=offline');
      await menuShown(page);
      times.push(await page.evaluate(() => window.vb.page.menuShownAt));
    }
    console.log(`second visit, offline, navigation to menu shown: ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
    const stored = await page.evaluate(async () => {
      let bytes = 0, files = 0;
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        for (const request of await cache.keys()) { bytes += (await (await cache.match(request)).arrayBuffer()).byteLength; files++; }
      }
      const estimate = navigator.storage && navigator.storage.estimate ? await navigator.storage.estimate() : {};
      return { bytes, files, usage: estimate.usage };
    });
    console.log(`offline copy: ${stored.files} files, ${(stored.bytes / 1048576).toFixed(3)} MB as stored ` +
                `(the origin's whole storage, saves included: ${(stored.usage / 1048576).toFixed(3)} MB)`);
    await context.close();
  }

  // The menu, a round and the pause panel on three phones.
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    for (const [name, width, height, scale] of phones) {
      const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
      const page = await context.newPage();
      await page.addInitScript(`window.vbScript = ${JSON.stringify(round(8))};`);
      await page.goto(url + '?services=offline&seed=5&fixedStep=1');
      await menuShown(page);
      await page.waitForTimeout(1500);
      await page.screenshot({ path: path.join(shots, `${name}-menu.png`) });
      await until(page, (d) => d.scene === 'Level' && d.levelTime > 7 && d.buttons.includes('buttonPause'));
      await page.screenshot({ path: path.join(shots, `${name}-round.png`) });
      await page.evaluate(() => window.vb.run('press buttonPause'));
      await page.waitForTimeout(1500);
      await page.screenshot({ path: path.join(shots, `${name}-pause.png`) });
      await context.close();
    }
    console.log('screenshots in ' + shots);
  }
  await browser.close();
})();
