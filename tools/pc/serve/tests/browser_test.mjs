// pc serve in a real browser: Debian's chromium, driven by puppeteer-core,
// against a machine served by the built pc. One browser for all cases.
//   node browser_test.mjs BUILD
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(new URL('../web/', import.meta.url));
const puppeteer = require('puppeteer-core');

const build = path.resolve(process.argv[2] ?? 'build');
const pc = path.join(build, 'bin', 'pc');
// VGA's colours in the order of the attribute's bits.
const vga = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
             0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

let dir, server, urls, browser, ended;

function run(...args) { return execFileSync(pc, args, {encoding: 'utf8'}); }

// Polls `check` (a promise or a value) until it holds; the last value.
async function until(check, what, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`waited ${seconds} s for ${what}`);
}

// The machine's screen: rows of text and the attribute of every cell.
function machineScreen() {
  const lines = run('screen', dir, '--attr').replace(/\n$/, '').split('\n');
  const rows = lines.length / 2;
  const text = lines.slice(0, rows);
  const attrs = lines.slice(rows, 2 * rows).map((l) => l.match(/../g).map((h) => parseInt(h, 16)));
  const state = run('state', dir);
  const [, x, y] = state.match(/^mouse: (\d+) (\d+)/m);
  const pointer = /^mouse.pointer: shown/m.test(state) ? {x: x - 1, y: y - 1} : null;
  return {text, attrs, pointer, blink: /^blink: on/m.test(state)};
}

// What the page shows: text and colours, cell for cell.
function pageScreen(page) {
  return page.evaluate(() => {
    const term = window.pcServe.term;
    const buffer = term.buffer.active;
    const cell = buffer.getNullCell();
    const text = [], fg = [], bg = [];
    for (let y = 0; y < term.rows; y++) {
      const line = buffer.getLine(y);
      text.push(line.translateToString(false));
      const f = [], b = [];
      for (let x = 0; x < term.cols; x++) {
        line.getCell(x, cell);
        f.push(cell.isFgRGB() ? cell.getFgColor() : -1);
        b.push(cell.isBgRGB() ? cell.getBgColor() : -1);
      }
      fg.push(f);
      bg.push(b);
    }
    return {text, fg, bg, state: document.getElementById('status').textContent};
  });
}

// Where the page differs from the machine, or null: characters, and the
// colours of video memory (a blank shows its background only; a blinking
// cell may be in its hidden half; the mouse pointer's cell is the front
// end's own).
function difference(shown, machine) {
  for (let y = 0; y < machine.text.length; y++) {
    const want = [...machine.text[y]];
    const got = [...shown.text[y]];
    for (let x = 0; x < 80; x++) {
      const at = `row ${y + 1} column ${x + 1}`;
      if (got[x] !== want[x]) return `${at}: ${got[x]} for ${want[x]}`;
      if (machine.pointer && machine.pointer.x === x && machine.pointer.y === y) continue;
      const a = machine.attrs[y][x];
      const blinking = machine.blink && a & 0x80;
      const bg = vga[(a >> 4) & (machine.blink ? 7 : 15)];
      if (shown.bg[y][x] !== bg) return `${at}: background ${shown.bg[y][x]} for ${bg}`;
      const fg = shown.fg[y][x];
      if (want[x] !== ' ' && fg !== vga[a & 15] && !(blinking && fg === bg))
        return `${at}: foreground ${fg} for ${vga[a & 15]}`;
    }
  }
  return null;
}

async function samePicture(page) {
  let why;
  await until(async () => !(why = difference(await pageScreen(page), machineScreen())),
              'the page to show the machine\'s screen', 10).catch(() => assert.fail(why));
}

// A page of `url`, connected; its `refused` lists the requests that got an
// error status.
async function open(url) {
  const page = await browser.newPage();
  page.refused = [];
  page.on('response', (r) => { if (r.status() >= 400) page.refused.push(`${r.status()} ${r.url()}`); });
  await page.setViewport({width: 1024, height: 640});
  await page.goto(url);
  await until(() => page.evaluate(() => window.pcServe?.term.buffer.active.getLine(0) !== undefined &&
                                     document.getElementById('state').textContent.startsWith('running')),
              'the page to connect');
  return page;
}

// The pixel at the middle of a cell (column and row from 1).
async function cellCentre(page, column, row) {
  const box = await page.evaluate(() => {
    const r = document.querySelector('.xterm-screen').getBoundingClientRect();
    return {x: r.x, y: r.y, w: r.width, h: r.height, rows: window.pcServe.term.rows};
  });
  return {x: box.x + (column - 0.5) * box.w / 80, y: box.y + (row - 0.5) * box.h / box.rows};
}

// `pc serve DIR` running: the process, its URLs, the promise of its exit code.
async function serve(machine) {
  const server = spawn(pc, ['serve', machine], {stdio: ['ignore', 'pipe', 'inherit']});
  const ended = new Promise((resolve) => server.on('exit', (code) => resolve(code)));
  let out = '';
  server.stdout.on('data', (d) => { out += d; });
  await until(() => /watch: (\S+)/.test(out), 'pc serve to print its URLs');
  return {server, ended, urls: {use: out.match(/use: +(\S+)/)[1], watch: out.match(/watch: (\S+)/)[1]}};
}

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pc-serve-browser-'));
  fs.mkdirSync(path.join(dir, 'a'));
  run('new', path.join(dir, 'm'), '--drive', `A=${path.join(dir, 'a')}`);
  dir = path.join(dir, 'm');
  // TEXT on drive A, started from the prompt as a user does.
  fs.writeFileSync(path.join(dir, '..', 'a', 'TEXT.EXE'), 'PCEXE text\r\n');
  fs.writeFileSync(path.join(dir, '..', 'a', 'FONT33.EXE'), 'PCEXE font33\r\n');
  run('run', dir, '--cwd', 'A:\\', '--timeout', '10', '--', 'command', '/C', 'cls');
  ({server, urls, ended} = await serve(dir));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
  });
});

after(async () => {
  await browser?.close();
  if (server && server.exitCode === null) server.kill();
  if (hung && hung.exitCode === null) hung.kill();
  fs.rmSync(path.dirname(dir), {recursive: true, force: true});
});

let first, second, hung;

test('the page connects with its token and shows the A:\\> prompt', async () => {
  first = await open(urls.use);
  await until(async () => (await pageScreen(first)).text.some((l) => l.startsWith('A:\\>')),
              'the prompt');
  const shown = await pageScreen(first);
  assert.match(shown.state, new RegExp(`^${path.basename(dir)} running$`));
  assert.deepEqual(first.refused, [], 'the page\'s own requests (its icon too) are served');
});

test('typed DIR runs, and the page shows pc screen cell for cell', async () => {
  await first.keyboard.type('dir\n');
  await until(() => machineScreen().text.some((l) => l.includes('bytes free')), 'DIR');
  await samePicture(first);
});

test('a second viewer sees the same screen', async () => {
  second = await open(urls.use);
  await samePicture(second);
});

test('a viewer who only watches cannot type', async () => {
  const watcher = await open(urls.watch);
  assert.match((await pageScreen(watcher)).state, /view only/);
  await watcher.keyboard.type('xyz');
  await first.keyboard.type('echo typed\n');
  await until(() => machineScreen().text.some((l) => l.startsWith('typed')), 'ECHO');
  assert.ok(machineScreen().text.some((l) => l.startsWith('A:\\>echo typed')));
  await samePicture(watcher);
  await watcher.close();
});

test('a mouse click reaches a program', async () => {
  await first.keyboard.type('text\n');
  await until(() => machineScreen().text.some((l) => l.includes('Info über')), 'TEXT');
  // The close box of TEXT's first window, then its menu bar's "Datei".
  const close = await cellCentre(first, 14, 7);
  await first.mouse.click(close.x, close.y);
  await until(() => !machineScreen().text.some((l) => l.includes('Info über')), 'the window closed');
  const menu = await cellCentre(first, 4, 1);
  await first.mouse.click(menu.x, menu.y);
  await until(() => machineScreen().text.some((l) => l.includes('Öffnen')), 'the menu open');
  await samePicture(first);
  await samePicture(second);
  fs.mkdirSync(path.join(build, 'tests'), {recursive: true});
  await first.screenshot({path: path.join(build, 'tests', 'pc-serve-page.png')});
  await first.keyboard.press('Escape');
  await first.keyboard.down('Alt');
  await first.keyboard.press('KeyX');
  await first.keyboard.up('Alt');
  await until(() => machineScreen().text.some((l) => l.startsWith('A:\\>')), 'the prompt again');
});

test('a page whose socket dropped connects again and is drawn afresh', async () => {
  await second.evaluate(() => window.pcServe.socket.close());
  await until(async () => /running/.test((await pageScreen(second)).state), 'the page back');
  await first.keyboard.type('ver\n');
  await until(() => machineScreen().text.some((l) => l.includes('MS-DOS Version')), 'VER');
  await samePicture(second);
});

test('FONT33\'s 33 rows: every page grows to 33 rows, and back to 25', async () => {
  await first.keyboard.type('font33 3312\n');
  await until(() => /^rows: 33$/m.test(run('state', dir)), 'FONT33');
  for (const page of [first, second]) {
    await until(() => page.evaluate(() => window.pcServe.term.rows === 33), '33 rows in the page');
    await samePicture(page);
  }
  const fits = await first.evaluate(() => {
    const r = document.querySelector('.xterm-screen').getBoundingClientRect();
    return r.bottom <= document.getElementById('status').getBoundingClientRect().top;
  });
  assert.ok(fits, 'the 33 rows fit above the status line');
  await first.keyboard.type('mode co80\n');
  await until(() => /^rows: 25$/m.test(run('state', dir)), 'MODE CO80');
  await until(() => first.evaluate(() => window.pcServe.term.rows === 25), '25 rows again');
  await samePicture(first);
});

test('EXIT ends the machine, pc serve, and says so on the page', async () => {
  await first.keyboard.type('exit\n');
  assert.equal(await ended, 0);
  await until(async () => /ended \(exit 0\)/.test((await pageScreen(first)).state), 'the end shown');
});

test('Ctrl-^ on the page ends the machine\'s programs, and pc serve with 143', async () => {
  const other = path.join(path.dirname(dir), 'n');
  run('new', other);
  const served = await serve(other);
  hung = served.server;
  const page = await open(served.urls.use);
  await page.keyboard.down('Control');
  await page.keyboard.press('Digit6');
  await page.keyboard.up('Control');
  assert.equal(await served.ended, 143);
  await until(async () => /ended \(exit 143\)/.test((await pageScreen(page)).state), 'the end shown');
});
