// The machine's screen in a terminal widget: the socket's bytes go to the
// terminal, what is typed and clicked there goes back. The screen keeps the
// machine's 80 columns and 25 or 33 rows; the font grows or shrinks to fill
// the window.
'use strict';

(() => {
  // VGA's sixteen colours, for a machine that sends its terminal ANSI ones.
  const vga = ['#000000', '#aa0000', '#00aa00', '#aa5500', '#0000aa', '#aa00aa', '#00aaaa',
               '#aaaaaa', '#555555', '#ff5555', '#55ff55', '#ffff55', '#5555ff', '#ff55ff',
               '#55ffff', '#ffffff'];
  const names = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
  const theme = {background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa'};
  names.forEach((n, i) => {
    theme[n] = vga[i];
    theme['bright' + n[0].toUpperCase() + n.slice(1)] = vga[i + 8];
  });

  const term = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    fontSize: 16,
    fontFamily: 'DejaVu Sans Mono, Liberation Mono, monospace',
    theme,
    macOptionIsMeta: true,
    // Colours as the machine gives them, never lightened for contrast.
    minimumContrastRatio: 1,
    drawBoldTextInBrightColors: false,
  });
  const fit = new FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(document.getElementById('screen'));

  // The largest font at which the machine's columns and rows fit.
  function scale() {
    const size = term.options.fontSize;
    const fits = fit.proposeDimensions();
    if (!fits || !fits.cols || !fits.rows) return;
    const factor = Math.min(fits.cols / term.cols, fits.rows / term.rows);
    const next = Math.max(6, Math.floor(size * factor));
    if (next !== size) {
      term.options.fontSize = next;
      // Once more: cells do not grow exactly with the font.
      const again = fit.proposeDimensions();
      if (again && (again.cols < term.cols || again.rows < term.rows))
        term.options.fontSize = next - 1;
    }
  }
  window.addEventListener('resize', scale);

  const machine = document.getElementById('machine');
  const state = document.getElementById('state');
  const status = document.getElementById('status');
  let typing = false;
  let ended = false;
  let socket = null;
  let retry = 500;

  function show(text, lost) {
    state.textContent = text;
    status.classList.toggle('lost', lost);
  }

  function onStatus(s) {
    machine.textContent = s.machine;
    document.title = s.machine + ' - pc serve';
    typing = s.typing;
    if (s.columns !== term.cols || s.rows !== term.rows) {
      term.resize(s.columns, s.rows);
      scale();
    }
    if (s.state === 'ended') {
      ended = true;
      show('ended (exit ' + s.exit + ')', true);
    } else {
      show(typing ? 'running' : 'running, view only', false);
    }
  }

  function connect() {
    const url = new URL('socket', location.href);
    url.protocol = location.protocol === 'https:' ? 'wss:' : 'ws:';
    socket = new WebSocket(url);
    socket.binaryType = 'arraybuffer';
    socket.onopen = () => { retry = 500; };
    socket.onmessage = (e) => {
      if (typeof e.data === 'string')
        onStatus(JSON.parse(e.data));
      else
        term.write(new Uint8Array(e.data));
    };
    socket.onclose = () => {
      socket = null;
      if (ended) return;
      show('disconnected, connecting again', true);
      setTimeout(connect, retry);
      retry = Math.min(retry * 2, 8000);
    };
  }

  term.onData((data) => {
    if (typing && socket && socket.readyState === WebSocket.OPEN) socket.send(data);
  });

  // For the tests and benchmarks that drive the page.
  window.pcServe = {term, get socket() { return socket; }};
  scale();
  term.focus();
  connect();
})();
