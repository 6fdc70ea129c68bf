// Languages in the page: the browser's list chooses, and every letter of a
// Japanese screen is drawn by the fonts the page brings.
const test = require('node:test');
const assert = require('node:assert');
const { launch, openGame, dump, until } = require('./page.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

test('navigator.languages of ru gives Russian; ?lang= wins over it', async () => {
  const ru = await openGame(browser, { context: { locale: 'ru-RU' } });
  assert.strictEqual(await ru.page.evaluate(() => navigator.languages[0]), 'ru-RU');
  const menu = await until(ru.page, (d) => d.buttons.includes('buttonStart'), 'the menu');
  assert.strictEqual(menu.language, 'Russian');
  await ru.context.close();
  const de = await openGame(browser, { query: 'lang=de', context: { locale: 'ru-RU' } });
  assert.strictEqual((await dump(de.page)).language, 'German');
  await de.context.close();
});

test('a Japanese screen draws every letter (no empty boxes)', async () => {
  const { context, page, errors } = await openGame(browser, { query: 'lang=ja' });
  const menu = await until(page, (d) => d.buttons.includes('buttonStart'), 'the menu');
  assert.strictEqual(menu.language, 'Japanese');
  const missing = await page.evaluate(() => window.vb.missingGlyphs());
  assert.deepStrictEqual(missing, []);
  assert.deepStrictEqual(errors, []);
  await context.close();
});
