// The browser build against the native headless build: the same seed and
// script give the same round and the same picture outside the text (the
// renderer is the same code; the text rasterizers differ: stb_truetype in the
// page, SDL_ttf on the desktop). VB_NATIVE names the native binary.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { launch, URL } = require('./page.js');

const native = process.env.VB_NATIVE;
const AT = 10.01;
// The level's header, where the score and rows labels are drawn (logical pixels).
const TEXT_BOX = { x0: 560, y0: 40, x1: 1000, y1: 200 };

function input(seconds) {
  const text = fs.readFileSync(path.join(__dirname, '../scenarios/round.txt'), 'utf8');
  return text.split('\n').filter((line) => {
    const m = /^at ([0-9.]+) (touch|mouse|key|press|focus)/.exec(line);
    return m && Number(m[1]) <= seconds;
  }).join('\n') + '\n';
}

test('a scripted round with a fixed seed plays and draws as the native headless build does', { skip: !native && 'VB_NATIVE is not set' }, async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vb-web-native-'));
  fs.writeFileSync(path.join(work, 'script.txt'), input(AT) + `at ${AT} screenshot shot.png\nat ${AT} dump dump.json\nat ${AT + 0.1} quit\n`);
  execFileSync(native, ['--headless', '--seed', '5', '--services', 'offline', '--data-dir', path.join(work, 'data'),
                        '--script', 'script.txt'], { cwd: work, stdio: ['ignore', 'ignore', 'ignore'] });
  const nativeDump = JSON.parse(fs.readFileSync(path.join(work, 'dump.json'), 'utf8'));
  const nativeShot = 'data:image/png;base64,' + fs.readFileSync(path.join(work, 'shot.png')).toString('base64');
  fs.rmSync(work, { recursive: true, force: true });

  const browser = await launch();
  const context = await browser.newContext({ viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1 });
  await context.addInitScript(`window.vbScript = ${JSON.stringify(input(AT) + `at ${AT} screenshot shot.png\nat ${AT} dump -\n`)};`);
  const page = await context.newPage();
  // `dump -` prints the frame's dump on the page's console, as on standard output.
  let webDump = null;
  page.on('console', (m) => { if (m.text().startsWith('{')) webDump = JSON.parse(m.text()); });
  await page.goto(URL + '?fixedStep=1&seed=5&services=offline');
  await page.waitForFunction(() => window.vb && window.vb.shots && window.vb.shots['shot.png'], null, { timeout: 60000 });
  await page.waitForFunction(() => true);
  assert.ok(webDump, 'the page printed its dump');
  for (const key of ['scene', 'state', 'field', 'active', 'queue', 'speedLevel', 'panels', 'labels'])
    assert.deepStrictEqual(webDump[key], nativeDump[key], key);

  const diff = await page.evaluate(async (other) => {
    const load = (src) => new Promise((done) => { const i = new Image(); i.onload = () => done(i); i.src = src; });
    const pixels = (image) => {
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height).data;
    };
    const [a, b] = await Promise.all([load(window.vb.shots['shot.png']), load(other)]);
    const pa = pixels(a), pb = pixels(b);
    const box = { count: 0, x0: a.width, y0: a.height, x1: -1, y1: -1 };
    for (let i = 0; i < pa.length; i += 4) {
      if (pa[i] === pb[i] && pa[i + 1] === pb[i + 1] && pa[i + 2] === pb[i + 2]) continue;
      const x = (i / 4) % a.width, y = Math.floor(i / 4 / a.width);
      box.count++;
      box.x0 = Math.min(box.x0, x); box.y0 = Math.min(box.y0, y);
      box.x1 = Math.max(box.x1, x); box.y1 = Math.max(box.y1, y);
    }
    return { width: a.width, height: a.height, otherWidth: b.width, otherHeight: b.height, ...box };
  }, nativeShot);
  assert.deepStrictEqual([diff.width, diff.height], [diff.otherWidth, diff.otherHeight]);
  assert.deepStrictEqual([diff.width, diff.height], [1080, 1920]);
  if (diff.count > 0) {
    assert.ok(diff.x0 >= TEXT_BOX.x0 && diff.x1 < TEXT_BOX.x1 && diff.y0 >= TEXT_BOX.y0 && diff.y1 < TEXT_BOX.y1,
              `pixels differ outside the labels: ${JSON.stringify(diff)}`);
  }
  await browser.close();
});
