// The page's life and its storage: hiding pauses and saves, a reload
// restores the round, a browser that refuses storage still plays.
const test = require('node:test');
const assert = require('node:assert');
const { launch, openGame, dump, run, until, startRound, toPage, roundInput, hidePage } = require('./page.js');

const withScript = (text) => `window.vbScript = ${JSON.stringify(text)};`;

// Which cells of the well the canvas shows a block in, from row `fromRow`
// down: a block is bright and coloured, an empty cell dark. The well's place
// is the level's layout (0.72-unit cells from -3.6, 6.05; 108 logical
// pixels a unit, the origin at the middle of the 1080 by 1920 screen).
async function drawnWell(page, fromRow) {
  const { scale } = await toPage(page, 0, 0);
  const png = (await page.locator('#canvas').screenshot()).toString('base64');
  return page.evaluate(async ({ png, fromRow, scale }) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const perPixel = bitmap.width / (1080 * scale);  // screenshot pixels for CSS pixels
    const rows = [];
    for (let r = fromRow; r < 20; ++r) {
      const row = [];
      for (let c = 0; c < 10; ++c) {
        // A third into the cell, off the block's mark at its middle.
        const x = (540 + (-3.6 + (c + 0.3) * 0.72) * 108) * scale * perPixel;
        const y = (960 - (6.05 - (r + 0.3) * 0.72) * 108) * scale * perPixel;
        const [red, green, blue] = context.getImageData(Math.round(x), Math.round(y), 1, 1).data;
        row.push(Math.max(red, green, blue) > 110 ? 1 : 0);
      }
      rows.push(row);
    }
    return rows;
  }, { png, fromRow, scale });
}

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// A fixed-seed round whose tenth piece removes two rows at once, so the
// tutorial is done and the next start of the level restores the round.
// Each piece: about the time it appears, its turns and its steps to the right
// (negative: to the left); it then drops fast.
const DOUBLE_CLEAR = [[5.9, 0, -3], [7.75, 0, -3], [9.55, 2, 1], [11.35, 1, 4], [13.25, 3, 0],
                      [15, 0, -3], [16.75, 1, 3], [18.55, 1, -2], [20.25, 1, 1], [21.9, 1, 5]];
function doubleClearInput() {
  const lines = ['at 2 press buttonStart', 'at 3.5 press buttonTutorialStart'];
  for (const [appears, turns, steps] of DOUBLE_CLEAR) {
    let t = appears + 0.05;
    const at = (action) => { lines.push(`at ${t.toFixed(2)} ${action}`); t += 0.05; };
    for (let i = 0; i < turns; ++i) at('key press Up');
    for (let i = 0; i < Math.abs(steps); ++i) at(`key press ${steps > 0 ? 'Right' : 'Left'}`);
    lines.push(`at ${t.toFixed(2)} key down Down`, `at ${(t + 0.9).toFixed(2)} key up Down`);
  }
  return lines.join('\n') + '\n';
}

test('hiding the page pauses the round and saves it; a reload restores the record and the round goes on from it', async () => {
  // Signed in (the services' stand-in), so the round's best score is
  // reported as it comes: with nobody signed in the menu would resend it at
  // the next start and save the record again, with a new save time.
  const { context, page } = await openGame(browser, {
    query: 'fixedStep=1&seed=5', init: withScript(doubleClearInput()) });
  // The scripted round at full speed, up to the piece after the double clear.
  await page.evaluate(() => window.vb.frames(60 * 23));
  const playing = await until(page, (d) => d.save.tutorialShown && d.state === 'RoundState' && d.levelTime > 19,
                              'the piece after the double clear', 30000);
  assert.strictEqual(playing.paused, false);
  assert.strictEqual(playing.save.linesRemoved, 2);
  assert.ok(playing.save.gameField.flat().some((cell) => cell), 'the round leaves blocks in the well');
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
  // The round goes on from the record: no tutorial, the saved well row for
  // row, the saved score and rows on the labels, the level time going on,
  // and after the count-down the saved pieces: the one that landed last
  // falls again, the one that was falling waits.
  const level = await until(page, (d) => d.scene === 'Level' && d.field && d.field.flat().some((c) => c),
                            'the restored well');
  assert.ok(!level.buttons.includes('buttonTutorialStart'));
  assert.deepStrictEqual(level.field, saved.gameField);
  assert.ok(level.levelTime >= saved.levelTime, `level time ${level.levelTime} from ${saved.levelTime}`);
  const labels = await until(page, (d) => d.labels.scoreText.includes(`>${saved.score}<`) &&
                                          d.labels.linesText.endsWith(` ${saved.linesRemoved}`), 'the saved score and rows');
  assert.deepStrictEqual([labels.save.score, labels.save.linesRemoved], [saved.score, saved.linesRemoved]);
  const falling = await until(page, (d) => d.state === 'RoundState' && d.active, 'the restored piece falling', 30000);
  assert.deepStrictEqual([falling.active.id, falling.active.blockType], saved.activeTetrominoData);
  assert.deepStrictEqual([falling.queue[0].id, falling.queue[0].blockType], saved.queueTetrominoData);
  assert.deepStrictEqual(falling.field, saved.gameField);
  // And the blocks are drawn: which cells of the picture hold a block, below
  // the rows where the new piece falls.
  assert.deepStrictEqual(await drawnWell(page, 4), saved.gameField.slice(4).map((row) => row.map((c) => (c ? 1 : 0))));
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
