// A new version of the site: it downloads while a round plays and waits; the
// next start takes it (one more load, before any round) and the old offline
// copy goes. Served from a copy of the site, so the version can change.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { launch, dump, until, startRound } = require('./page.js');

const root = path.join(__dirname, '../..');
let browser, server, folder, address;
test.before(async () => {
  browser = await launch();
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vb-site-'));
  fs.cpSync(path.join(root, 'build-web/site'), folder, { recursive: true });
  server = spawn('/usr/bin/python3', [path.join(root, 'tools/web_serve.py'), folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  address = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(String(d).trim())));
});
test.after(async () => {
  await browser.close();
  server.kill();
  fs.rmSync(folder, { recursive: true, force: true });
});

const cacheName = (text) => /const CACHE = '([^']+)'/.exec(text)[1];
const state = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return { caches: (await caches.keys()).sort(), waiting: !!registration.waiting,
           active: registration.active && registration.active.state };
});

// The take-over reloads the page; these waits are bounded and generous for a
// slow machine (a browser's update check has been seen to take most of a minute).
const LONG = 90000;

test('a new version waits through the round and is taken at the next start; the old copy is then removed', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const said = [];
  page.on('console', (m) => { if (m.text().startsWith('vitrell-blocks:')) said.push(m.text()); });
  const url = address + '?fixedStep=1&seed=5&services=offline';
  await page.goto(url);
  await page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0 && navigator.serviceWorker.controller, null, { timeout: 30000 });
  const sw = path.join(folder, 'sw.js');
  const first = cacheName(fs.readFileSync(sw, 'utf8'));
  assert.deepStrictEqual((await state(page)).caches, [first]);

  await startRound(page);
  // The host gets a new build while the round plays; the phone finds it.
  fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(first, first + '-next'));
  await page.evaluate(() => { navigator.serviceWorker.getRegistration().then((r) => r.update()); });
  await page.waitForFunction(() => window.vb.page.serviceWorker.waiting, null, { timeout: LONG });
  await page.waitForTimeout(500);
  const during = await state(page);
  assert.deepStrictEqual(during.caches, [first, first + '-next'].sort(), 'both copies while the new one waits');
  assert.strictEqual(during.waiting, true, 'the new version waits');
  const round = await dump(page);
  assert.strictEqual(round.scene, 'Level', 'the round goes on');
  assert.ok(round.active && !round.paused);

  // The next start: the new version takes over, and only its copy is left.
  await page.reload();
  await page.waitForFunction(() => window.vb && window.vb.page.menuShownAt > 0, null, { timeout: LONG });
  await until(page, () => true, 'the page');
  const after = await state(page);
  assert.deepStrictEqual(after, { caches: [first + '-next'], waiting: false, active: 'activated' }, said.join('\n'));
  assert.ok(!said.some((text) => /did not take over/.test(text)), said.join('\n'));
  await context.close();
});
