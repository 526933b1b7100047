// A key in pc serve's page to the changed screen in the page (headless
// chromium), side by side with the terminal front end in tmux on the same
// program (HELPVIEW on a long help text, Down and Up in turn), and the bytes
// a one-line scroll costs on the socket and on a terminal.
//   node bench/web_key_to_screen.mjs BUILD [KEYS]   (KEYS per side, default 100)
import {spawn, execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(new URL('../tools/pc/serve/web/', import.meta.url));
const puppeteer = require('puppeteer-core');

const build = path.resolve(process.argv[2] ?? 'build');
const count = Number(process.argv[3] ?? 100);
const pc = path.join(build, 'bin', 'pc');
const QUIET = 40;  // ms without output: the key's effect is complete
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-web-keys-'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

// Lines of 20 to 50 characters, as bench/key_to_screen.py gives HELPVIEW.
function helpFile(file) {
  const words = ('Fenster Zeile Datei Taste Bild Text Maschine Programm Hilfe Suche Drucker ' +
                 'Verzeichnis Laufwerk Anzeige Farbe Rahmen Menue Eingabe').split(' ');
  const lines = [];
  for (let n = 0, size = 0; size < 64000; n++) {
    let line = '', k = n;
    const width = 20 + (n * 37) % 31;
    while (line.length < width) {
      line += words[k % words.length] + ' ';
      k = (k * 7 + 3) % 1000003;
    }
    line = (String(n).padStart(4) + ' ' + line).slice(0, width).trimEnd();
    lines.push(line);
    size += line.length + 2;
  }
  fs.writeFileSync(file, lines.join('\r\n') + '\r\nENDOFHLF\r\n');
}

function machine(name) {
  const m = path.join(work, name);
  execFileSync(pc, ['new', m], {stdio: 'ignore'});
  helpFile(path.join(m, 'c', 'BENCH.HLF'));
  return m;
}

// A program on a terminal of 80 x 25 whose bytes we read: `script` gives it
// a pseudo-terminal.
class Terminal {
  constructor(command, env) {
    this.out = [];
    this.child = spawn('script', ['-qfc', `stty rows 25 cols 80; ${command}`, '/dev/null'],
                       {env: {...process.env, ...env}});
    this.child.stdout.on('data', (d) => this.out.push({t: performance.now(), n: d.length}));
  }
  async settle() {
    while (true) {
      const last = this.out.length ? this.out[this.out.length - 1].t : performance.now();
      if (performance.now() - last > QUIET && this.out.length) return;
      await sleep(5);
    }
  }
  async key(bytes) {
    await this.settle();
    this.out = [];
    const start = performance.now();
    this.child.stdin.write(bytes);
    while (!this.out.length) {
      if (performance.now() - start > 5000) throw new Error('a key without effect on the terminal');
      await sleep(1);
    }
    await this.settle();
    return {ms: this.out[0].t - start, bytes: this.out.reduce((s, o) => s + o.n, 0)};
  }
}

async function tmuxSide() {
  const m = machine('tmux');
  const socket = `velk-web-bench-${process.pid}`;
  execFileSync('tmux', ['-L', socket, '-f', '/dev/null', 'new-session', '-d', '-x', '80', '-y',
                        '25', `${pc} run ${m} -- helpview C:\\\\BENCH`]);
  const t = new Terminal(`tmux -L ${socket} attach`, {TERM: 'xterm-256color'});
  await sleep(1500);
  const samples = [];
  for (let i = 0; i < count; i++) samples.push(await t.key(i % 2 ? '\x1b[A' : '\x1b[B'));
  execFileSync('tmux', ['-L', socket, 'kill-server']);
  t.child.kill();
  return samples;
}

// The front end's own bytes for the key on a terminal as pc serve gives it.
async function terminalBytes() {
  const m = machine('pty');
  const t = new Terminal(`${pc} run ${m} -- helpview C:\\\\BENCH`,
                         {TERM: 'xterm-256color', COLORTERM: 'truecolor', TMUX: '', STY: ''});
  await sleep(1500);
  const samples = [];
  for (let i = 0; i < 20; i++) samples.push((await t.key(i % 2 ? '\x1b[A' : '\x1b[B')).bytes);
  t.child.kill();
  return samples;
}

async function webSide() {
  const m = machine('web');
  const server = spawn(pc, ['serve', m, '--', 'helpview', 'C:\\BENCH'], {stdio: ['ignore', 'pipe', 'inherit']});
  let printed = '';
  server.stdout.on('data', (d) => { printed += d; });
  while (!/use: +(\S+)/.test(printed)) await sleep(20);
  const url = printed.match(/use: +(\S+)/)[1];
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                          args: ['--no-sandbox']});
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 640});
  await page.goto(url);
  await page.waitForFunction(() => window.pcServe?.socket?.readyState === 1);
  await sleep(1500);
  // In the page: when the key went down, when its first bytes came, when
  // the terminal drew them; the bytes and frames of the socket.
  await page.evaluate(() => {
    const s = window.bench = {key: 0, first: 0, rendered: 0, bytes: 0, frames: 0, last: 0};
    document.addEventListener('keydown', () => {
      Object.assign(s, {key: performance.now(), first: 0, rendered: 0, bytes: 0, frames: 0});
    }, true);
    window.pcServe.socket.addEventListener('message', (e) => {
      if (typeof e.data === 'string') return;
      if (!s.first) s.first = performance.now();
      s.bytes += e.data.byteLength;
      s.frames += 1;
      s.last = performance.now();
    });
    window.pcServe.term.onRender(() => { if (s.first && !s.rendered) s.rendered = performance.now(); });
  });
  const samples = [];
  for (let i = 0; i < count; i++) {
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    let s;
    do {
      await sleep(5);
      s = await page.evaluate(() => ({...window.bench, now: performance.now()}));
    } while (!s.rendered || s.now - s.last < QUIET);
    samples.push({first: s.first - s.key, ms: s.rendered - s.key, bytes: s.bytes, frames: s.frames});
  }
  await browser.close();
  server.kill();
  return samples;
}

try {
  const web = await webSide();
  const tmux = await tmuxSide();
  const pty = await terminalBytes();
  const webMs = median(web.map((s) => s.ms));
  const tmuxMs = median(tmux.map((s) => s.ms));
  console.log(`HELPVIEW, one line (Down / Up), medians of ${count} keys:`);
  console.log(`  page:  key to drawn ${webMs.toFixed(2)} ms (first bytes in the page ` +
              `${median(web.map((s) => s.first)).toFixed(2)} ms), ` +
              `${median(web.map((s) => s.bytes))} B in ${median(web.map((s) => s.frames))} message(s)`);
  console.log(`  tmux:  key to first byte at its client's terminal ${tmuxMs.toFixed(2)} ms, ` +
              `${median(tmux.map((s) => s.bytes))} B`);
  console.log(`  the front end on a terminal (xterm-256color, truecolor): ${median(pty)} B`);
  console.log(`  ratio page / tmux: ${(webMs / tmuxMs).toFixed(2)}`);
} finally {
  fs.rmSync(work, {recursive: true, force: true});
}
