// The browser build in headless Chromium as a phone and as a tablet: the page loads and draws, a
// finger on GAS speeds the bike up, a second finger on LEFT turns it meanwhile, the picture is a ride,
// a stored choice survives a reload (a corrupt one is set aside), and once loaded it starts offline.
// Then the same scripted ride runs in the browser and natively, and how far they part is reported.
// Usage: node web/test/browser-test.mjs SITE_DIR OUT_DIR [NATIVE_PELMORA]
import { spawn, execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const [site, out, native] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: browser-test.mjs SITE_DIR OUT_DIR [NATIVE_PELMORA]');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const kDevices = [
  { name: 'phone', width: 844, height: 390, ratio: 3 },
  { name: 'tablet', width: 1180, height: 820, ratio: 2 },
];
const kFirstFrameBudgetMs = 20000;  // a loaded CI machine; the figure itself is reported
// The ride as a player has it (its character is spawned as it starts, out of the traces' reach), and
// the test track, whose bike stands in its file, for what is traced.
const kRideArgs = ['--scene', 'ride', '--seed', '1'];
const kBike = 'KstlBike';
const kTrackArgs = ['--scene', 'track', '--seed', '1', '--trace', `${kBike}:Rigidbody.velocity`,
                   '--trace', 'Kestrel.KestrelBikeController.localBikeVelocity',
                   '--trace', 'Kestrel.BikeInputProvider.Accelerate',
                   '--trace', 'Kestrel.BikeInputProvider.SteeringLeft'];

let failures = 0;
const figures = {};
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The server on a free port, told to say which.
function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(repo, 'web/serve.mjs'), '--root', site, '--port', '0'],
                        { stdio: ['ignore', 'ignore', 'inherit', 'ipc'] });
    child.once('message', (m) => resolve({ child, url: `http://127.0.0.1:${m.port}/` }));
    child.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// Where a button sits in CSS pixels: its template's reference layout scaled to the screen's height, as
// its canvas (the object holding the Canvas, the button one of its children) is.
function hudCentre(name, width, height, file = 'templates/ui/driving_hud.json') {
  const hasCanvas = (o) => (o.components || []).some((c) => c.type === 'Canvas');
  const find = (o) => (hasCanvas(o) && o.children.some((c) => c.name === name) ? o
                                                                                 : (o.children || []).map(find).find(Boolean));
  const data = JSON.parse(readFileSync(path.join(repo, 'assets', file), 'utf8'));
  const root = find(data.objects ? { children: data.objects } : data);
  const canvas = root.components.find((c) => c.type === 'Canvas');
  const scale = height / canvas.referenceResolution[1];
  const rect = root.children.find((c) => c.name === name).components.find((c) => c.type === 'UiRect');
  const ref = [width / scale, canvas.referenceResolution[1]];
  const centre = [0, 1].map((i) => rect.anchorMin[i] * ref[i] + rect.anchoredPosition[i] - rect.pivot[i] * rect.sizeDelta[i]
                                 + rect.sizeDelta[i] / 2);
  return { x: centre[0] * scale, y: height - centre[1] * scale };
}

// The trace rows the game prints (one per frame) and every log line.
function watch(page) {
  const seen = { header: null, rows: [], logs: [] };
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('frame,time')) seen.header = text.split(',');
    else if (/^\d+,/.test(text)) seen.rows.push(text.split(',').map(Number));
    else seen.logs.push(text);
  });
  page.on('pageerror', (e) => seen.logs.push('PAGEERROR ' + e.message));
  return seen;
}

function column(seen, name) {
  const i = seen.header ? seen.header.indexOf(name) : -1;
  return (row) => (i < 0 ? NaN : row[i]);
}
const last = (seen) => seen.rows[seen.rows.length - 1];

// Waits for this much game time (the trace's time column): software drawing on a busy machine may
// give few frames a second, each as long as the clock allows.
async function gameSeconds(seen, seconds) {
  const from = last(seen) ? last(seen)[1] : 0;
  const until = Date.now() + 60000;
  while ((!last(seen) || last(seen)[1] - from < seconds) && Date.now() < until) await sleep(50);
  return last(seen);
}

async function open(context, device, url, test) {
  const page = await context.newPage();
  await page.emulate({
    viewport: { width: device.width, height: device.height, deviceScaleFactor: device.ratio, isMobile: true,
                hasTouch: true, isLandscape: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pelmora test) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  await page.evaluateOnNewDocument((t) => {
    window.pelmoraTest = t;
    // What the game hands to the browser: downloads and new tabs, recorded instead of done.
    const seen = window.pelmoraSeen = { downloads: [], opened: [] };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (this.download) seen.downloads.push(this.download);
      else click.call(this);
    };
    window.open = (address) => { seen.opened.push(String(address)); return null; };
  }, test);
  const seen = watch(page);
  await page.goto(url);
  return { page, seen };
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.pelmora && (window.pelmora.firstFrameAt !== null || window.pelmora.ended !== null),
                             { timeout: kFirstFrameBudgetMs }).catch(() => {});
  return page.evaluate(() => window.pelmora.firstFrameAt);
}

// Touches by CSS pixel; every call names all fingers now on the glass. One session per page keeps
// the browser's count of fingers.
const sessions = new WeakMap();
async function touch(page, type, points) {
  if (!sessions.has(page)) sessions.set(page, await page.target().createCDPSession());
  await sessions.get(page).send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, id) => ({ ...p, id })) });
}

// Distinct colours and their spread over the screenshot, counted in the page.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    let sum = 0, sq = 0, n = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      const y = 0.3 * d[i] + 0.59 * d[i + 1] + 0.11 * d[i + 2];
      sum += y; sq += y * y; n++;
    }
    return { colours: colours.size, spread: Math.sqrt(sq / n - (sum / n) ** 2) };
  }, png.toString('base64'));
}

async function ride(browser, device) {
  // A server of its own, stopped for the offline start (and an origin of its own, with its own storage
  // and service worker).
  const { child, url } = await startServer();
  const context = await browser.createBrowserContext();
  const tag = `${device.name} ${device.width}x${device.height}@${device.ratio}`;
  const gas = hudCentre('AccelerateButton', device.width, device.height);
  const left = hudCentre('SteeringLeftButton', device.width, device.height);

  // As a player gets it: the picture, its size and its frames per second while riding.
  {
    const { page, seen } = await open(context, device, url, { args: kRideArgs });
    const first = await firstFrame(page);
    check(first !== null, `${tag}: the first frame is drawn (after ${first === null ? '-' : Math.round(first)} ms)`);
    if (first === null) {
      console.log(seen.logs.join('\n'));
      await context.close();
      child.kill();
      return;
    }
    figures[`${device.name} first frame ms`] = Math.round(first);
    const size = await page.evaluate(() => [canvas.width, canvas.height]);
    const ratio = Math.min(device.ratio, 2, Math.sqrt((1920 * 1088) / (device.width * device.height)));
    check(Math.abs(size[0] - device.width * ratio) <= 1 && Math.abs(size[1] - device.height * ratio) <= 1,
          `${tag}: the canvas fills the window at pixel ratio ${ratio.toFixed(2)} (${size[0]}x${size[1]})`);
    await touch(page, 'touchStart', [gas]);
    const f0 = await page.evaluate(() => ({ ...window.pelmora, at: performance.now() }));
    await sleep(4000);
    const f1 = await page.evaluate(() => ({ ...window.pelmora, at: performance.now() }));
    const frames = Math.max(1, f1.frames - f0.frames);
    figures[`${device.name} fps`] = +(frames / ((f1.at - f0.at) / 1000)).toFixed(1);
    figures[`${device.name} simulation ms per frame`] = +((f1.simulationMs - f0.simulationMs) / frames).toFixed(2);
    figures[`${device.name} drawing ms per frame`] = +((f1.drawingMs - f0.drawingMs) / frames).toFixed(2);
    const shot = path.join(out, `${device.name}-ride.png`);
    const png = await page.screenshot({ path: shot });
    const stats = await pictureStats(page, png);
    check(stats.colours > 50 && stats.spread > 10,
          `${tag}: the picture is a ride (${stats.colours} colours, spread ${stats.spread.toFixed(1)}): ${shot}`);
    await touch(page, 'touchEnd', []);
    // PHOTO saves a picture, which the browser offers as a download; PROFILE opens its page in a tab.
    for (const [name, file] of [['ScreenshotButton', 'templates/ui/driving_hud.json'], ['ProfileButton', 'templates/ui/services.json']]) {
      await touch(page, 'touchStart', [hudCentre(name, device.width, device.height, file)]);
      await sleep(1000);
      await touch(page, 'touchEnd', []);
    }
    await page.waitForFunction(() => window.pelmoraSeen.downloads.length > 0 && window.pelmoraSeen.opened.length > 0,
                               { timeout: 30000 }).catch(() => {});
    const handed = await page.evaluate(() => window.pelmoraSeen);
    check(handed.downloads.some((d) => d.endsWith('.png')), `${tag}: PHOTO offers the picture as a download (${handed.downloads})`);
    check(handed.opened.some((a) => /^https?:\/\//.test(a)), `${tag}: PROFILE opens its page in a new tab (${handed.opened})`);
    await page.close();
  }

  // The controls, on a fixed frame time and a cheap picture, so that a busy machine's few frames a
  // second ride as many frames as a phone's.
  const { page, seen } = await open(context, device, url,
                                    { args: [...kTrackArgs, '--dt', '0.05'], maxPixelRatio: 1, samples: 0 });
  await firstFrame(page);
  const forward = column(seen, `Kestrel.KestrelBikeController.localBikeVelocity.z`);
  // The body's rotation is held; where it goes shows the turn.
  const vx = column(seen, `${kBike}:Rigidbody.velocity.x`), vz = column(seen, `${kBike}:Rigidbody.velocity.z`);
  const heading = (row) => (Math.atan2(vx(row), vz(row)) * 180) / Math.PI;
  const accelerating = column(seen, 'Kestrel.BikeInputProvider.Accelerate');
  const steeringLeft = column(seen, 'Kestrel.BikeInputProvider.SteeringLeft');
  await gameSeconds(seen, 1);
  const before = last(seen);
  await touch(page, 'touchStart', [gas]);
  const speeding = await gameSeconds(seen, 3);
  check(forward(speeding) > forward(before) + 2, `${tag}: a finger on GAS speeds the bike up ` +
        `(${forward(before).toFixed(2)} to ${forward(speeding).toFixed(2)} m/s)`);
  await touch(page, 'touchStart', [gas, left]);
  const turning = await gameSeconds(seen, 3);
  const turned = Math.abs(((heading(turning) - heading(speeding) + 540) % 360) - 180);
  const both = accelerating(turning) > 0 && steeringLeft(turning) > 0;
  check(both && turned > 10 && forward(turning) > forward(before) + 2,
        `${tag}: a second finger on LEFT turns it ${turned.toFixed(1)} degrees while GAS holds ` +
        `(both pressed: ${both}; ${forward(turning).toFixed(2)} m/s)`);
  await touch(page, 'touchEnd', []);

  await page.close();

  // The character chosen in the menu is the one it opens on after a reload.
  const kMenuArgs = ['--scene', 'menu', '--dt', '0.05', '--trace', 'CharacterSelectionManager.selectedCharacterIndex'];
  const menu = await open(context, device, url, { args: kMenuArgs, maxPixelRatio: 1, samples: 0 });
  await firstFrame(menu.page);
  await gameSeconds(menu.seen, 0.5);
  const shown = last(menu.seen)[2];
  for (const name of ['NextButton', 'SelectButton']) {
    await touch(menu.page, 'touchStart', [hudCentre(name, device.width, device.height, 'scenes/menu.json')]);
    await gameSeconds(menu.seen, 0.3);
    await touch(menu.page, 'touchEnd', []);
    await gameSeconds(menu.seen, 0.3);
  }
  const chosen = last(menu.seen)[2];
  await sleep(1000);  // the copy into IndexedDB runs in the background
  menu.seen.rows.length = 0;
  await menu.page.reload();
  await firstFrame(menu.page);
  await gameSeconds(menu.seen, 0.2);
  const reopened = menu.seen.rows.length ? menu.seen.rows[0][2] : NaN;
  check(chosen !== shown && reopened === chosen,
        `${tag}: the menu's SELECT is kept over a reload (character ${shown}, then ${chosen}, after the reload ${reopened})`);

  // A corrupt file in the browser's storage: one warning, the defaults, and the game plays on.
  await menu.page.evaluate(() => {
    Module.FS.writeFile('/settings/settings.json', '{"SelectedCharacter": ');
    Module.commitStorage();
  });
  await sleep(1000);
  menu.seen.logs.length = 0;
  await menu.page.reload();
  const again = await firstFrame(menu.page);
  const fallback = await menu.page.evaluate(() => Module.ccall('pelmora_read_setting', 'number', ['string', 'number'],
                                                          ['SelectedCharacter', -1]));
  check(again !== null && fallback === -1 && menu.seen.logs.some((l) => /^WARNING Settings file .* cannot be used/.test(l)),
        `${tag}: a corrupt settings file is set aside with a warning and the game starts`);

  // Once loaded, the service worker's copy starts it without a network.
  await menu.page.evaluate(() => navigator.serviceWorker.ready);
  await menu.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 }).catch(() => {});
  child.kill();
  await new Promise((resolve) => child.once('exit', resolve));
  await menu.page.reload().catch(() => {});
  const offline = await firstFrame(menu.page);
  const reallyOffline = await menu.page.evaluate(() => fetch('/not-cached-' + Math.random()).then(() => false, () => true));
  check(offline !== null && reallyOffline, `${tag}: offline after the first load it still starts`);
  if (offline === null) console.log(menu.seen.logs.slice(-10).join('\n'));
  await context.close();
}

const kScript = `# settle, throttle up, a right and a left turn, the hand brake, then coast
10   key_down W
150  key_down D
230  key_up   D
300  key_down A
360  key_up   A
420  key_down Space
470  key_up   Space
480  key_up   W
`;
const kScriptedArgs = ['--headless', '--scene', 'track', '--frames', '500', '--dt', '0.02', '--seed', '7',
                       '--input', '/ride.input', '--trace', `${kBike}:transform.position`,
                       '--trace', `${kBike}:Rigidbody.velocity`];

// The same scripted ride in the browser and natively: how far apart after 10 s, and from which frame.
async function compareRides(browser, url) {
  const context = await browser.createBrowserContext();
  const { page, seen } = await open(context, kDevices[0], url,
                                    { args: kScriptedArgs, files: { '/ride.input': kScript }, noServiceWorker: true });
  await page.waitForFunction(() => window.pelmora.ended !== null, { timeout: 60000 }).catch(() => {});
  const browserRows = seen.rows;
  await context.close();
  const work = mkdtempSync(path.join(tmpdir(), 'pelmora-ride-'));
  writeFileSync(path.join(work, 'ride.input'), kScript);
  const args = kScriptedArgs.map((a) => (a === '/ride.input' ? path.join(work, 'ride.input') : a));
  const text = execFileSync(native, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const lines = text.trim().split('\n');
  const header = lines[0].split(',');
  const nativeRows = lines.slice(1).map((l) => l.split(',').map(Number));
  check(browserRows.length === 500 && nativeRows.length === 500,
        `scripted ride: 500 frames in the browser (${browserRows.length}) and natively (${nativeRows.length})`);
  // Every value is a float: compared as floats, so that two spellings of one float count as equal.
  const f32 = (row) => row.map(Math.fround);
  let firstDiff = -1, firstColumn = '', worst = 0;
  const frames = Math.min(browserRows.length, nativeRows.length);
  for (let f = 0; f < frames; f++) {
    const b = f32(browserRows[f]), n = f32(nativeRows[f]);
    for (let i = 2; i < b.length; i++) {
      if (b[i] === n[i]) continue;
      if (firstDiff < 0) [firstDiff, firstColumn] = [f, header[i]];
      if (i <= 4) worst = Math.max(worst, Math.abs(b[i] - n[i]));
    }
  }
  const end = frames - 1;
  const apart = end < 0 ? NaN : Math.hypot(...[2, 3, 4].map((i) => Math.fround(browserRows[end][i]) - Math.fround(nativeRows[end][i])));
  figures['scripted ride: first frame that differs'] = firstDiff < 0 ? 'none' : `${firstDiff} (${firstColumn})`;
  figures['scripted ride: position apart after 10 s (m)'] = +apart.toPrecision(3);
  figures['scripted ride: largest position difference on the way (m)'] = +worst.toPrecision(3);
  if (end >= 0) {
    const speed = (row) => Math.hypot(...[5, 6, 7].map((i) => Math.fround(row[i])));
    figures['scripted ride: speed apart after 10 s (m/s)'] = +Math.abs(speed(browserRows[end]) - speed(nativeRows[end])).toPrecision(3);
  }
}

const browser = await puppeteer.launch({
  executablePath: process.env.PELMORA_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  // PELMORA_WEB_TEST_ONLY=phone, tablet or compare runs that part alone.
  const only = process.env.PELMORA_WEB_TEST_ONLY;
  for (const device of kDevices) if (!only || only === device.name) await ride(browser, device);
  if (native && (!only || only === 'compare')) {
    const { child, url } = await startServer();
    await compareRides(browser, url).finally(() => child.kill());
  }
} finally {
  await browser.close();
}
console.log(JSON.stringify(figures, null, 2));
writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
if (failures) {
  console.log(`${failures} browser check${failures === 1 ? '' : 's'} failed`);
  process.exit(1);
}
console.log('every browser check passed');
