// A key in pc serve's page to the changed screen in the page (headless
// chromium), side by side with the terminal front end in tmux on the same
// program (HELPVIEW on a long help text, Down and Up in turn), and the bytes
// a one-line scroll costs on the socket and on a terminal. Like with like:
// the page's terminal model (xterm.js's buffer, when its write is parsed)
// beside tmux's (a control client's %output, which tmux sends from the read
// that it parses into the pane's screen); the page painted on its own.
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
    return {start, ms: this.out[0].t - start, bytes: this.out.reduce((s, o) => s + o.n, 0)};
  }
}

// tmux's screen model: a control client on the session gets %output from
// the same read of the pane that tmux parses into the pane's screen.
class ControlClient {
  constructor(socket) {
    this.outputs = [];
    this.child = spawn('tmux', ['-L', socket, '-C', 'attach']);
    let rest = '';
    this.child.stdout.on('data', (d) => {
      const lines = (rest + d).split('\n');
      rest = lines.pop();
      for (const l of lines) if (l.startsWith('%output ')) this.outputs.push(performance.now());
    });
  }
}

async function tmuxSide() {
  const m = machine('tmux');
  const socket = `velk-web-bench-${process.pid}`;
  execFileSync('tmux', ['-L', socket, '-f', '/dev/null', 'new-session', '-d', '-x', '80', '-y',
                        '25', `${pc} run ${m} -- helpview C:\\\\BENCH`, ';', 'set', '-g',
                        'status', 'off']);
  const t = new Terminal(`tmux -L ${socket} attach`, {TERM: 'xterm-256color'});
  const control = new ControlClient(socket);
  await sleep(1500);
  const size = execFileSync('tmux', ['-L', socket, 'display', '-p', '#{pane_width}x#{pane_height}'])
                   .toString().trim();
  if (size !== '80x25') throw new Error(`tmux's pane is ${size}, not 80x25`);
  const samples = [];
  for (let i = 0; i < count; i++) {
    await t.settle();
    control.outputs = [];
    const s = await t.key(i % 2 ? '\x1b[A' : '\x1b[B');
    const o = control.outputs;
    if (!o.length) throw new Error('a key without %output at the control client');
    samples.push({...s, first: o[0] - s.start, last: o[o.length - 1] - s.start});
  }
  control.child.kill();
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
  // In the page: when the key went down, when its bytes came to xterm.js, when it
  // had parsed them into its buffer (the write's callback), and when it
  // painted the buffer; the bytes and frames of the socket.
  await page.evaluate(() => {
    const s = window.bench = {key: 0, first: 0, parsed: [], rendered: 0, bytes: 0, frames: 0,
                              last: 0};
    document.addEventListener('keydown', () => {
      Object.assign(s, {key: performance.now(), first: 0, parsed: [], rendered: 0, bytes: 0,
                        frames: 0});
    }, true);
    window.pcServe.socket.addEventListener('message', (e) => {
      if (typeof e.data === 'string') return;
      s.bytes += e.data.byteLength;
      s.frames += 1;
      s.last = performance.now();
    });
    const term = window.pcServe.term;
    const write = term.write.bind(term);
    // page.js writes each message as it comes, before this page's listener
    // above runs: its write is when the bytes came.
    term.write = (data, done) => {
      if (s.key && !s.first) s.first = performance.now();
      write(data, () => {
        if (s.key) s.parsed.push(performance.now());
        done?.();
      });
    };
    // Painted: the first frame drawn after the last write was parsed.
    term.onRender(() => {
      const p = s.parsed;
      if (p.length && (!s.rendered || s.rendered < p[p.length - 1])) s.rendered = performance.now();
    });
  });
  const samples = [];
  for (let i = 0; i < count; i++) {
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    let s;
    do {
      await sleep(5);
      s = await page.evaluate(() => ({...window.bench, now: performance.now()}));
    } while (!s.parsed.length || s.rendered < s.parsed[s.parsed.length - 1] ||
             s.now - s.last < QUIET);
    samples.push({first: s.first - s.key, parsedFirst: s.parsed[0] - s.key,
                  parsedLast: s.parsed[s.parsed.length - 1] - s.key, ms: s.rendered - s.key,
                  bytes: s.bytes, frames: s.frames});
  }
  await browser.close();
  server.kill();
  return samples;
}

try {
  const web = await webSide();
  const tmux = await tmuxSide();
  const pty = await terminalBytes();
  const ms = (samples, key) => median(samples.map((s) => s[key])).toFixed(2);
  const ratio = (a, b) => (median(web.map((s) => s[a])) / median(tmux.map((s) => s[b]))).toFixed(2);
  console.log(`HELPVIEW, one line (Down / Up), medians of ${count} keys, page / tmux:`);
  console.log(`  key to its first bytes in the terminal model (xterm.js's buffer / tmux's ` +
              `pane): ${ms(web, 'parsedFirst')} / ${ms(tmux, 'first')} ms, ` +
              `ratio ${ratio('parsedFirst', 'first')}`);
  console.log(`  key to the whole change in it: ${ms(web, 'parsedLast')} / ${ms(tmux, 'last')} ms, ` +
              `ratio ${ratio('parsedLast', 'last')}`);
  console.log(`  key to the page painted (xterm.js's next frame): ${ms(web, 'ms')} ms`);
  console.log(`  key to its bytes at xterm.js's write / tmux's client terminal: ` +
              `${ms(web, 'first')} / ${ms(tmux, 'ms')} ms`);
  console.log(`  bytes: page ${median(web.map((s) => s.bytes))} B in ` +
              `${median(web.map((s) => s.frames))} message(s), tmux to its client ` +
              `${median(tmux.map((s) => s.bytes))} B, the front end on a terminal ` +
              `(xterm-256color, truecolor) ${median(pty)} B`);
} finally {
  fs.rmSync(work, {recursive: true, force: true});
}
