// The page as a phone's web app: installable (manifest, icons, service
// worker), playable with no network after the first visit, fitted to every
// screen inside its safe area, and with none of the browser's own gestures
// over the game.
const test = require('node:test');
const assert = require('node:assert');
const { URL, launch, openGame, dump, until, startRound, roundInput, hidePage, swipeOneStep } = require('./page.js');

const menuShown = (page) => page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 30000 });
const workerActive = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  return { state: registration.active.state, controlled: !!navigator.serviceWorker.controller, caches: await caches.keys() };
});

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

test('the manifest is valid, its icons are there at their sizes, and the service worker is active after the first load', async () => {
  const { context, page, errors } = await openGame(browser, { query: 'services=offline' });
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const answer = await fetch(link.href);
    return { type: answer.headers.get('content-type'), body: await answer.json(), base: link.href };
  });
  const m = manifest.body;
  assert.strictEqual(m.name, 'Vitrell Blocks');
  assert.ok(m.short_name && m.short_name.length <= 12, 'a short name for the home screen');
  assert.strictEqual(m.display, 'standalone');
  assert.strictEqual(m.orientation, 'portrait');
  for (const colour of [m.theme_color, m.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/);
  assert.strictEqual(await page.evaluate(() => document.querySelector('meta[name=theme-color]').content), m.theme_color);
  const wanted = [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']];
  for (const [sizes, purpose] of wanted) {
    const icon = m.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
    assert.ok(icon, `an icon ${sizes} (${purpose})`);
    // Drawn at its size; a maskable one is opaque to its corners (a launcher
    // cuts it to its own shape), a plain one has transparent corners.
    const read = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.naturalWidth; c.height = image.naturalHeight;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return { width: c.width, height: c.height, corner: g.getImageData(0, 0, 1, 1).data[3] };
    }, new globalThis.URL(icon.src, manifest.base).href);
    assert.strictEqual(`${read.width}x${read.height}`, sizes);
    assert.strictEqual(read.corner, purpose === 'maskable' ? 255 : 0, `${sizes} ${purpose} corner`);
  }
  const worker = await workerActive(page);
  assert.strictEqual(worker.state, 'activated');
  assert.strictEqual(worker.caches.filter((n) => n.startsWith('vitrell-blocks-')).length, 1);
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('with the network off after the first visit, a reload plays, saves, and the next start goes on to a game over', async () => {
  const { context, page } = await openGame(browser, { query: 'fixedStep=1&seed=5&services=offline' });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  await context.setOffline(true);
  assert.strictEqual(await page.evaluate(() => fetch('index.html?nocache=' + Math.random(), { cache: 'no-store' })
    .then(() => 'cached page', () => 'failed')), 'cached page', 'the page comes from the offline copy');
  // The scripted round from the start of the next page.
  await page.addInitScript(`window.vbScript = ${JSON.stringify(roundInput(60))};`);
  await page.reload();
  await menuShown(page);
  const playing = await until(page, (d) => d.levelTime > 9 && d.state === 'RoundState' && d.save.gameField,
                              'a round with a saved well', 30000);
  assert.ok(playing.field.some((row) => row.some((c) => c)), 'pieces landed');
  const flushes = await page.evaluate(() => window.vb.page.flushes);
  await hidePage(page);
  await page.waitForFunction((n) => window.vb.page.flushes > n && !window.vb.page.flushing, flushes);
  const saved = (await dump(page)).save;
  assert.ok(saved.levelTime > 0 && saved.gameField, JSON.stringify(saved));

  // Still offline, the next start: the record is there, and its round plays on to a game over.
  const next = await context.newPage();
  await page.close();
  await next.goto(URL + '?fixedStep=1&seed=5&services=offline');
  await menuShown(next);
  assert.deepStrictEqual((await dump(next)).save, saved);
  await until(next, (d) => d.buttons.includes('buttonStart'), 'the Start button');
  await next.evaluate(() => window.vb.run('press buttonStart'));
  await until(next, (d) => d.buttons.includes('buttonTutorialStart'), 'the tutorial');
  await next.evaluate(() => window.vb.run('press buttonTutorialStart'));
  const resumed = await until(next, (d) => d.state === 'RoundState' && d.field && d.field.some((row) => row.some((c) => c)),
                              'the saved well');
  assert.ok(resumed.levelTime >= saved.levelTime, `the round goes on from ${saved.levelTime} s: ${resumed.levelTime} s`);
  for (let i = 0; i < 30 && (await dump(next)).state !== 'GameOverState'; i++) await next.evaluate(() => window.vb.frames(60 * 10));
  const over = await dump(next);
  assert.strictEqual(over.state, 'GameOverState');
  assert.ok(over.save.highscore >= saved.highscore);
  await context.close();
});

// The three phones, each upright with a notch and a home indicator and
// turned over with them at the sides.
const screens = [
  { name: 'small phone', width: 360, height: 640, scale: 2 },
  { name: 'tall phone', width: 390, height: 844, scale: 3 },
  { name: 'tablet', width: 820, height: 1180, scale: 2 },
];
const insets = { upright: { top: 47, right: 0, bottom: 34, left: 0 }, turned: { top: 0, right: 47, bottom: 21, left: 47 } };

for (const screen of screens) {
  for (const [turn, inset] of Object.entries(insets)) {
    test(`${screen.name} ${turn}: the play area is fully visible inside the safe area, and a swipe steps one column`, async () => {
      const [width, height] = turn === 'upright' ? [screen.width, screen.height] : [screen.height, screen.width];
      const safe = `document.documentElement.style.cssText = '--safe-top: ${inset.top}px; --safe-right: ${inset.right}px;` +
        ` --safe-bottom: ${inset.bottom}px; --safe-left: ${inset.left}px';`;
      const { context, page } = await openGame(browser, {
        query: 'fixedStep=1&seed=5&services=offline',
        context: { viewport: { width, height }, deviceScaleFactor: screen.scale },
        init: `document.addEventListener('DOMContentLoaded', () => { ${safe} });` });
      const box = await page.locator('#canvas').boundingBox();
      const area = { left: inset.left, top: inset.top, right: width - inset.right, bottom: height - inset.bottom };
      const near = 0.5;
      assert.ok(box.x >= area.left - near && box.y >= area.top - near && box.x + box.width <= area.right + near &&
                box.y + box.height <= area.bottom + near, `inside the safe area: ${JSON.stringify({ box, area })}`);
      assert.ok(Math.abs(box.width * 16 - box.height * 9) < 16 * 1.5, `9:16: ${box.width} x ${box.height}`);
      // As large as the safe area allows: it fills its width or its height, centred in the other.
      const fillsWidth = Math.abs(box.width - (area.right - area.left)) <= 1;
      const fillsHeight = Math.abs(box.height - (area.bottom - area.top)) <= 1;
      assert.ok(fillsWidth || fillsHeight, `fills the width or the height: ${JSON.stringify({ box, area })}`);
      assert.ok(Math.abs(box.x + box.width / 2 - (area.left + area.right) / 2) <= 1);
      assert.ok(Math.abs(box.y + box.height / 2 - (area.top + area.bottom) / 2) <= 1);
      assert.deepStrictEqual(await page.evaluate(() => [scrollX, scrollY, document.scrollingElement.scrollHeight <= innerHeight]),
                             [0, 0, true]);

      const start = await startRound(page);
      const swiped = await swipeOneStep(page, start);
      assert.strictEqual(swiped.active.x, start.active.x + 1);
      await context.close();
    });
  }
}

test('a desktop window shows the game upright and centred', async () => {
  const { context, page } = await openGame(browser, { phone: false, context: { viewport: { width: 1280, height: 800 } } });
  const box = await page.locator('#canvas').boundingBox();
  assert.ok(Math.abs(box.height - 800) <= 1 && Math.abs(box.x + box.width / 2 - 640) <= 1, JSON.stringify(box));
  await context.close();
});

test('the page cannot scroll, zoom, select or open a menu over the game', async () => {
  const { context, page } = await openGame(browser, { query: 'services=offline' });
  const styles = await page.evaluate(() => ['html', 'body', '#stage', '#canvas'].map((s) => {
    const style = getComputedStyle(document.querySelector(s));
    return [s, style.touchAction, style.overscrollBehaviorY, style.userSelect];
  }));
  for (const [what, touchAction, overscroll, select] of styles) {
    assert.strictEqual(touchAction, 'none', what);
    assert.strictEqual(select, 'none', what);
    if (what === 'html' || what === 'body') assert.strictEqual(overscroll, 'none', what);
  }
  const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
  for (const part of ['width=device-width', 'user-scalable=no', 'maximum-scale=1', 'viewport-fit=cover'])
    assert.ok(viewport.includes(part), `viewport meta has ${part}: ${viewport}`);

  // A pinch and a double tap through the browser's own gesture input, then a long press.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.synthesizePinchGesture', { x: 195, y: 420, scaleFactor: 2.5, gestureSourceType: 'touch' });
  await cdp.send('Input.synthesizeTapGesture', { x: 195, y: 420, tapCount: 2, gestureSourceType: 'touch' });
  await page.waitForTimeout(300);
  await cdp.send('Input.synthesizeTapGesture', { x: 195, y: 600, duration: 1200, gestureSourceType: 'touch' });
  await page.waitForTimeout(300);
  const after = await page.evaluate(() => ({
    scale: visualViewport.scale, x: scrollX, y: scrollY, selection: String(getSelection()),
    // A long press's menu asks the page first: the page says no.
    menu: document.getElementById('canvas').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
  }));
  assert.deepStrictEqual(after, { scale: 1, x: 0, y: 0, selection: '', menu: false });
  await context.close();
});
