// The page's life and its storage: hiding pauses and saves, a reload
// restores the round, a browser that refuses storage still plays.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch, openGame, dump, run, until, startRound } = require('./page.js');

// The input lines of the scenario round (a fixed seed plays it alike
// everywhere) up to `seconds`; its dumps and screenshots are the native run's.
function roundInput(seconds) {
  const text = fs.readFileSync(path.join(__dirname, '../scenarios/round.txt'), 'utf8');
  return text.split('\n').filter((line) => {
    const m = /^at ([0-9.]+) (touch|mouse|key|press|focus)/.exec(line);
    return m && Number(m[1]) <= seconds;
  }).join('\n') + '\n';
}
const withScript = (text) => `window.vbScript = ${JSON.stringify(text)};`;
const hidePage = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
});

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

test('hiding the page pauses the round and saves it; a reload restores the record and the round goes on from it', async () => {
  const { context, page } = await openGame(browser, {
    query: 'fixedStep=1&seed=5&services=offline', init: withScript(roundInput(12)) });
  const playing = await until(page, (d) => d.levelTime > 9 && d.state === 'RoundState' && d.save.gameField,
                              'a round with a saved well', 30000);
  assert.strictEqual(playing.paused, false);
  const flushes = await page.evaluate(() => window.vb.page.flushes);
  await hidePage(page);
  const paused = await dump(page);
  assert.strictEqual(paused.paused, true, 'paused at once, though the browser runs no frame while hidden');
  assert.ok(paused.panels.includes('pausePanel'));
  await page.waitForFunction((n) => window.vb.page.flushes > n && !window.vb.page.flushing, flushes);
  const saved = (await dump(page)).save;

  // The same origin, a new page: the record comes back from IndexedDB.
  await page.reload();
  await page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 30000 });
  const restored = await dump(page);
  // The whole record, well and pieces included.
  assert.deepStrictEqual(restored.save, saved);
  await until(page, (d) => d.buttons.includes('buttonStart'), 'the Start button');
  await page.evaluate(() => window.vb.run('press buttonStart'));
  // The round goes on from the record: its well is there (all but its last
  // row, which the game settles as it starts).
  const level = await until(page, (d) => d.scene === 'Level' && d.field && d.field.some((row) => row.some((c) => c)),
                            'the restored well');
  saved.gameField.slice(0, -1).forEach((row, y) => row.forEach((cell, x) => {
    if (cell) assert.strictEqual(level.field[y][x], cell, `cell ${x}, ${y}`);
  }));
  assert.strictEqual(level.save.linesRemoved, saved.linesRemoved);
  await context.close();
});

// A landing is saved in the page's memory at once and in IndexedDB within
// half a second; a page that goes sooner (reloaded in the frame the piece
// lands, or hidden first) writes it as it goes.
const landAndReload = (hide) => new Promise((resolve) => {
  const filled = (well) => (well || []).flat().filter((cell) => cell).length;
  (function watch() {
    const d = window.vb.dump();
    if (!filled(d.save.gameField)) { requestAnimationFrame(watch); return; }
    if (hide) {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }
    resolve(d.save);
    setTimeout(() => location.reload());
  })();
});
for (const [how, hide] of [['reloaded at once', false], ['hidden, then reloaded', true]]) {
  test(`a piece lands and the page is ${how}: the record comes back with it`, async () => {
    const { context, page } = await openGame(browser, { query: 'fixedStep=1&seed=5&services=offline' });
    await startRound(page);
    await run(page, 'key down Down');
    const reloaded = page.waitForEvent('load', { timeout: 30000 });
    const landed = await page.evaluate(landAndReload, hide);
    await reloaded;
    await page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 30000 });
    assert.deepStrictEqual((await dump(page)).save, landed);
    await context.close();
  });
}

test('storage refused: the page says so once and the game plays to a game over', async () => {
  const refuse = `Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });`;
  const { context, page, errors } = await openGame(browser, {
    query: 'fixedStep=1&seed=5&services=offline', init: refuse + withScript(roundInput(60)) });
  assert.strictEqual(await page.evaluate(() => window.vb.page.storageOk), false);
  const notice = await page.locator('#notice').textContent();
  assert.match(notice, /progress ends with the tab/);
  // The round's first minute at full speed, with no frame waiting for the screen.
  await page.evaluate(() => window.vb.frames(60 * 56));
  const over = await dump(page);
  assert.strictEqual(over.state, 'GameOverState');
  assert.deepStrictEqual(errors, []);
  await context.close();
});
