// Two tabs of one origin, and the page's sound.
const test = require('node:test');
const assert = require('node:assert');
const { launch, URL, until } = require('./page.js');

let browser;
// As a phone's browser: no sound before the player's first gesture.
test.before(async () => { browser = await launch(['--autoplay-policy=user-gesture-required']); });
test.after(async () => { await browser.close(); });

test('a second tab of the game says why it waits, and starts once the first is closed', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const first = await context.newPage();
  await first.goto(URL + '?services=offline');
  await first.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 30000 });
  const second = await context.newPage();
  await second.goto(URL + '?services=offline');
  await second.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: 10000 });
  assert.match(await second.locator('#notice').textContent(), /already open in another tab/);
  assert.strictEqual(await second.evaluate(() => typeof window.Module.calledRun), 'undefined', 'the game has not started');
  await first.close();
  await second.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 30000 });
  await context.close();
});

test('sound starts with the first key and stops while the page is hidden', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  await page.goto(URL + '?services=offline');
  await page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: 30000 });
  assert.notStrictEqual(await page.evaluate(() => window.vb.page.sound.state), 'running', 'no sound before a gesture');
  await page.locator('#canvas').focus();
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.vb.page.sound.state === 'running', null, { timeout: 5000 });
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => window.vb.page.sound.state === 'suspended', null, { timeout: 5000 });
  await context.close();
});
