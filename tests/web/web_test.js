// The web version in a real browser: Debian's chromium, headless, driven by
// playwright-core. Run by tools/web/test.sh (./test web), which builds the
// page, the headless node build and the desktop build first.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { played, readTrace } = require('./chain_summary');
const { readPng, difference } = require('./picture');

const root = path.resolve(__dirname, '../..');
const site = path.join(root, 'build/web');
const native = path.join(root, 'build/release/laststanding');
const nodeBuild = path.join(site, 'obj/laststanding_node.js');
// How node runs the wasm: its coroutines hand over by tail call, which node
// before 20 (Debian 12's own is 18) runs only when asked.
const nodeFlags = ['--no-experimental-fetch',
  ...(Number(process.versions.node.split('.')[0]) < 20 ? ['--experimental-wasm-return_call'] : [])];
const here = __dirname;

// The browser draws with SwiftShader: WebGL 2 with no GPU.
const browserArgs = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist'];
const launchOptions = { executablePath: '/usr/bin/chromium', args: browserArgs };
const phone = { viewport: { width: 540, height: 960 } };

let server;
let base;
let browser;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'laststanding-web-'));

before(async () => {
  server = spawn(process.execPath, [path.join(root, 'tools/web/serve.js'), '--root', site, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /at (http:\/\/\S+)/.exec(String(d));
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
  browser = await chromium.launch(launchOptions);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  fs.rmSync(work, { recursive: true, force: true });
});

// The scripts of tests/web are served beside the page, as a host would.
async function routeScripts(context) {
  await context.route(/\/scripts\/[\w.]+$/, (route) => {
    const file = path.join(here, path.basename(new URL(route.request().url()).pathname));
    route.fulfill({ status: 200, contentType: 'text/plain', body: fs.readFileSync(file) });
  });
}

async function openGame(context, query, { waitForFrame = true } = {}) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  await page.goto(base + query);
  await page.waitForFunction(() => window.lsGame && (window.lsGame.firstFrameMs !== null ||
    window.lsGame.exitCode !== null), null, { timeout: 60000 });
  if (waitForFrame) {
    const failed = await page.evaluate(() => window.lsGame.exitCode);
    assert.strictEqual(failed, null, 'the game ended before its first frame:\n' + await log(page));
  }
  return page;
}

const log = (page) => page.evaluate(() => window.lsGame.log.join('\n'));
const traceOf = async (page) =>
  (await page.evaluate(() => window.lsGame.trace())).split('\n').filter(Boolean).map(JSON.parse);
const ended = (page, timeout) =>
  page.waitForFunction(() => window.lsGame.exitCode !== null, null, { timeout });
const syncedStore = (page) =>
  page.waitForFunction(() => Module.lsPrefsSyncs > 0 && !Module.lsPrefsPending(), null, { timeout: 10000 });

function readBuildList() {
  const build = JSON.parse(fs.readFileSync(path.join(root, 'assets/scenes/build.json'), 'utf8'));
  return build.scenes || build;
}

const chainArgs = ['--headless', '--autoplay', 'win', '--seed', '7', '--seconds', '700', '--prefs', ':memory:'];

function runNative(args, trace) {
  execFileSync(native, [...args, '--trace', trace], { stdio: 'ignore' });
  return readTrace(trace);
}

test('the chain from the menu plays in the browser as under node and natively', async () => {
  const context = await browser.newContext();
  await routeScripts(context);
  const page = await openGame(context,
    '?headless&autoplay=win&seed=7&seconds=700&prefs=:memory:&trace=1&script=scripts/chain_round.txt',
    { waitForFrame: false });
  await ended(page, 120000);
  assert.strictEqual(await page.evaluate(() => window.lsGame.exitCode), 0, await log(page));
  const inBrowser = await traceOf(page);
  await context.close();

  const nodeTrace = path.join(work, 'node.jsonl');
  execFileSync(process.execPath, [...nodeFlags, nodeBuild, ...chainArgs,
    '--script', path.join(here, 'chain_round.txt'), '--trace', nodeTrace], { stdio: 'ignore' });
  const underNode = readTrace(nodeTrace);
  const scenes = played(inBrowser);
  // The whole round: from the menu through every challenge back to the menu.
  assert.ok(scenes.length >= 13 && scenes[0].scene === 'menu' && scenes[scenes.length - 1].scene === 'menu',
    'the whole round: ' + JSON.stringify(scenes.map((s) => s.scene)));
  assert.deepStrictEqual(scenes, played(underNode), 'the same wasm plays the same chain anywhere');
  assert.deepStrictEqual(inBrowser, underNode, 'frame for frame');

  // The desktop build, seeded the same, plays the same chain: the same
  // scenes and results, and the same trace frame for frame.
  const onDesktop = runNative([...chainArgs, '--script', path.join(here, 'chain_round.txt')],
    path.join(work, 'native.jsonl'));
  assert.deepStrictEqual(scenes, played(onDesktop), 'the native run gives the same scenes and results');
  assert.deepStrictEqual(inBrowser, onDesktop, 'the native run, frame for frame');
});

// The same scene at the same frame as the desktop draws it with GLES (under
// the X server tools/web/test.sh starts): close to it, and the next scene's
// picture is not (a wrong picture fails). Both keep no progress, so the boot
// scene opens the first challenge in each.
// Each scene's bots, seeded, under node as on the desktop, trace for trace:
// the float functions and the order of every draw are the desktop's.
test('every scene plays its seeded bot runs under node as natively', async () => {
  const { execFile } = require('child_process');
  const run = (cmd, args) => new Promise((resolve) => execFile(cmd, args, { maxBuffer: 1 << 26 }, () => resolve()));
  const count = readBuildList().length;
  const runs = [];
  for (let i = 0; i < count; ++i) for (const mode of ['win', 'lose']) runs.push([i, mode]);
  const differ = [];
  const one = async ([i, mode]) => {
    const args = ['--headless', '--scene', String(i), '--autoplay', mode, '--seed', '1', '--prefs', ':memory:',
      '--seconds', '400', '--trace'];
    const a = path.join(work, `bots_${i}_${mode}_native.jsonl`), b = path.join(work, `bots_${i}_${mode}_node.jsonl`);
    await Promise.all([run(native, [...args, a]), run(process.execPath, [...nodeFlags, nodeBuild, ...args, b])]);
    if (fs.readFileSync(a, 'utf8') !== fs.readFileSync(b, 'utf8')) differ.push(`scene ${i} ${mode}`);
  };
  // Two runs at a time beside each other's native one.
  for (let k = 0; k < runs.length; k += 2) await Promise.all(runs.slice(k, k + 2).map(one));
  assert.deepStrictEqual(differ, []);
});

test('each scene of the build list is drawn as the desktop draws it', async () => {
  const count = readBuildList().length;
  const frames = 90;
  const context = await browser.newContext(phone);
  const inBrowser = [];
  const onDesktop = [];
  for (let i = 0; i < count; ++i) {
    const page = await openGame(context, `?scene=${i}&mute&frames=${frames}&prefs=:memory:&screenshot=/shot.png`,
      { waitForFrame: false });
    await ended(page, 120000);
    assert.strictEqual(await page.evaluate(() => window.lsGame.exitCode), 0, await log(page));
    const png = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/shot.png'))));
    fs.writeFileSync(path.join(work, `scene_${i}_web.png`), png);
    const shot = readPng(png);
    assert.ok(shot.width >= 540 && shot.height >= 900, `scene ${i}: canvas ${shot.width}x${shot.height}`);
    const file = path.join(work, `scene_${i}_desktop.png`);
    execFileSync(native, ['--gles', '--scene', String(i), '--mute', '--frames', String(frames),
      '--window', `${shot.width}x${shot.height}`, '--prefs', ':memory:', '--screenshot', file], { stdio: 'ignore' });
    inBrowser.push(shot);
    onDesktop.push(readPng(fs.readFileSync(file)));
    await page.close();
  }
  await context.close();
  const tolerance = 4;
  for (let i = 0; i < count; ++i) {
    const own = difference(inBrowser[i], onDesktop[i]);
    const next = difference(inBrowser[i], onDesktop[(i + 1) % count]);
    console.log(`scene ${i}: ${own.toFixed(2)} from the desktop's picture, ${next.toFixed(2)} from the next scene's`);
    assert.ok(own <= tolerance, `scene ${i} is drawn unlike the desktop: ${own.toFixed(2)}`);
    assert.ok(next > tolerance, `scene ${i}: the next scene's picture is as close (${next.toFixed(2)})`);
  }
});

// The store, as the page keeps it in IndexedDB, read with the sqlite3 tool.
async function storedValues(page) {
  await page.waitForFunction(() => window.lsGame.started !== null, null, { timeout: 60000 });
  const bytes = await page.evaluate(() =>
    Array.from(Module.FS.readFile('/prefs/laststanding/prefs.sqlite3')));
  const file = path.join(work, 'prefs-copy.sqlite3');
  fs.writeFileSync(file, Buffer.from(bytes));
  const rows = execFileSync('sqlite3', [file,
    "SELECT key, value FROM prefs WHERE key IN ('coin', 'skin1', 'activSkin')"], { encoding: 'utf8' });
  return Object.fromEntries(rows.trim().split('\n').map((l) => l.split('|')).map(([k, v]) => [k, Number(v)]));
}

test('a character bought stays bought after a reload and in a new browser context', async () => {
  const profile = path.join(work, 'profile');
  let context = await chromium.launchPersistentContext(profile, { ...launchOptions, ...phone });
  await routeScripts(context);
  // A script plays at the fixed frame time: slower than real time when
  // software rendering cannot keep 60 frames a second.
  let page = await openGame(context, '?mute&trace=1&script=scripts/buy_character.txt');
  await ended(page, 240000);
  assert.strictEqual(await page.evaluate(() => window.lsGame.exitCode), 0, await log(page));
  const bought = (await traceOf(page)).filter((t) => t.k === 'prefs' && t.key === 'skin1');
  assert.deepStrictEqual(bought.map((t) => t.value), [0, 1], 'the script buys the second character');
  await syncedStore(page);

  await page.goto(base + '?mute');
  const expected = { coin: 50, skin1: 1, activSkin: 1 };
  assert.deepStrictEqual(await storedValues(page), expected, 'after a reload');
  await context.close();

  context = await chromium.launchPersistentContext(profile, { ...launchOptions, ...phone });
  page = await context.newPage();
  await page.goto(base + '?mute');
  assert.deepStrictEqual(await storedValues(page), expected, 'in a new browser context');
  await context.close();
});

test('a page with no storage plays on in memory and says so once', async () => {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
  });
  const page = await openGame(context, '?mute');
  const said = (await log(page)).split('\n').filter((l) => /keeps no storage/.test(l));
  assert.strictEqual(said.length, 1, await log(page));
  assert.match(await log(page), /--prefs :memory:/);
  await context.close();
});

test('a hidden tab pauses the game', async () => {
  const context = await browser.newContext();
  const page = await openGame(context, '?scene=1&mute&trace=1');
  await page.waitForTimeout(500);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(500);
  const pauses = (await traceOf(page)).filter((t) => t.k === 'pause');
  assert.ok(pauses.some((p) => p.value === true), 'paused: ' + JSON.stringify(pauses));
  await context.close();
});

test('the game tells the page of its first frame and of the menu taking input; the console keeps to warnings', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  await page.goto(base + '?mute');
  await page.waitForFunction(() => window.lsGame.takingInputMs !== null, null, { timeout: 60000 });
  const { firstFrameMs, takingInputMs } = await page.evaluate(() => window.lsGame);
  console.log(`first menu frame ${Math.round(firstFrameMs)} ms from navigation, taking input ${Math.round(takingInputMs)} ms`);
  assert.ok(firstFrameMs > 0 && takingInputMs >= firstFrameMs, `${firstFrameMs} ${takingInputMs}`);
  const game = consoleLines.filter((l) => !/^page: /.test(l));
  assert.deepStrictEqual(game.filter((l) => !/^(warning|error): /.test(l)), [], 'debug lines in the console');
  assert.doesNotMatch(await log(page), /--verbose/);
  await context.close();
});

// The button lives in a strip of its own, so no scene's control lies under it.
test('the full-screen button covers no part of the game', async () => {
  for (const viewport of [{ width: 540, height: 960 }, { width: 1280, height: 720 }, { width: 390, height: 844 }]) {
    const context = await browser.newContext({ viewport });
    const page = await openGame(context, '?scene=1&mute');
    const [button, canvas] = await page.evaluate(() =>
      ['fullscreen', 'canvas'].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()));
    const where = JSON.stringify({ viewport, button, canvas });
    assert.ok(button.width > 0 && button.height > 0, 'the button shows: ' + where);
    assert.ok(button.bottom <= canvas.top || button.right <= canvas.left || button.left >= canvas.right,
      'the button lies outside the canvas: ' + where);
    assert.ok(button.top >= 0 && button.right <= viewport.width, 'on the screen: ' + where);
    assert.ok(canvas.height >= viewport.height * 0.9, 'the canvas keeps the height: ' + where);
    await context.close();
  }
});

test('red light is played to its result by touch', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true });
  const page = await openGame(context, '?scene=1&trace=1');
  const cdp = await context.newCDPSession(page);
  // Points are given on a 540x960 canvas and placed on the canvas as it lies.
  const canvas = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  const at = ([x, y]) => ({ x: canvas.left + (x * canvas.width) / 540, y: canvas.top + (y * canvas.height) / 960 });
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ ...at(p), id: 1 })) });
  const active = async (p) => (await traceOf(page)).filter((t) => t.k === 'active' && t.path === p);
  await page.waitForTimeout(1000);
  // Tap START on the start card (on a phone the first tap also lets the
  // sound start; headless chromium lets it start without one).
  assert.notStrictEqual(await page.evaluate(() => window.lsGame.audioState()), 'none', 'sound is on');
  await touch('touchStart', [[270, 595]]);
  await page.waitForTimeout(80);
  await touch('touchEnd', []);
  await page.waitForFunction(() => window.lsGame.audioState() === 'running', null, { timeout: 5000 });
  await page.waitForFunction(() => /GamePlayPanel","t":[\d.]+,"value":true/.test(window.lsGame.trace()),
    null, { timeout: 10000 });
  // Drag the stick forward and hold it there: moving on red is out.
  await touch('touchStart', [[270, 800]]);
  for (let y = 800; y >= 700; y -= 10) {
    await touch('touchMove', [[270, y]]);
    await page.waitForTimeout(16);
  }
  await page.waitForFunction(() => /\/Canvas\/LosePanel","t":[\d.]+,"value":true/.test(window.lsGame.trace()),
    null, { timeout: 30000 });
  await touch('touchEnd', []);
  assert.strictEqual((await active('/Canvas/WinPanel')).length, 0);
  await page.screenshot({ path: path.join(work, 'touch_lost.png') });
  await context.close();
});

test('the download, compressed as a host sends it, is at most 5 MB', () => {
  const files = ['index.html', 'page.js', 'page.css', 'laststanding.js', 'laststanding.wasm', 'laststanding.data'];
  const sizes = files.map((f) => [f, zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length]);
  const total = sizes.reduce((a, [, n]) => a + n, 0);
  console.log('download: ' + total + ' bytes (' + sizes.map(([f, n]) => `${f} ${n}`).join(', ') + ')');
  assert.ok(total <= 5000000, `${total} bytes`);
});
