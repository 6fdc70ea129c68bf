// The game in a browser, driven as a player would (touch) and read through
// the page's test hook (window.vb), as the headless tests read the app's dump.
const test = require('node:test');
const assert = require('node:assert');
const { launch, openGame, dump, run, until, startRound, toPage, touchPath, swipeOneStep } = require('./page.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

test('the menu shows with no console error, and Start reaches the level', async () => {
  const { context, page, errors } = await openGame(browser, { query: 'fixedStep=1&seed=5&services=offline' });
  const menu = await until(page, (d) => d.buttons.includes('buttonStart'), 'the Start button');
  assert.strictEqual(menu.scene, 'MainMenu');
  const level = await startRound(page);
  assert.strictEqual(level.scene, 'Level');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('touch: a one-step swipe moves one column, a tap rotates, a vertical drag drops fast', async () => {
  const { context, page } = await openGame(browser, { query: 'fixedStep=1&seed=5&services=offline' });
  const start = await startRound(page);
  // A step is about 29 CSS pixels on this 390-pixel-wide phone.
  const swiped = await swipeOneStep(page, start);
  assert.strictEqual(swiped.active.x, start.active.x + 1);

  const from = await toPage(page, 540, 1000);
  await touchPath(page, [from, from]);
  const tapped = await until(page, (d) => d.active && JSON.stringify(d.active.matrix) !== JSON.stringify(swiped.active.matrix),
                             'the piece to turn');
  assert.strictEqual(tapped.active.id, swiped.active.id);

  // Held down 300 logical pixels lower: the piece falls at the fastest speed
  // (rows count from the top).
  const before = await dump(page);
  await touchPath(page, [from, { x: from.x, y: from.y + 150 * from.scale }, { x: from.x, y: from.y + 300 * from.scale },
                         { x: from.x, y: from.y + 300 * from.scale }], 60);
  const dropped = await dump(page);
  assert.ok(dropped.active.id !== before.active.id || dropped.active.y > before.active.y + 2,
            `the piece fell fast: ${before.active.y} -> ${dropped.active.y}`);
  await context.close();
});

// The phone's Back is the game's Escape, and the page stays: each step is
// one Back and what the game shows after it.
test('Back leaves a screen, pauses and resumes a round, and never leaves the page', async () => {
  const { context, page, errors } = await openGame(browser, { query: 'fixedStep=1&seed=5&services=offline' });
  const address = page.url();
  await until(page, (d) => d.buttons.includes('buttonSettings'), 'the Settings button');
  await run(page, 'press buttonSettings');
  await until(page, (d) => d.scene !== 'MainMenu' && !d.fading, 'the settings');
  const steps = [
    ['the settings are left', (d) => d.scene === 'MainMenu' && !d.fading, () => startRound(page)],
    ['the round pauses', (d) => d.paused && d.panels.includes('pausePanel')],
    ['the round goes on', (d) => !d.paused && !d.panels.includes('pausePanel')],
  ];
  for (const [what, shown, then] of steps) {
    await page.goBack();
    await until(page, shown, what);
    assert.strictEqual(page.url(), address, what);
    if (then) await then();
  }
  assert.deepStrictEqual(errors, []);
  await context.close();
});
