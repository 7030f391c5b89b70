// The page around the game: checks for WebGL 2, downloads the wasm with a
// progress bar, turns the URL's parameters into the game's command line,
// and keeps what the test harness reads (log, trace, exit status, timings).
'use strict';

(function () {
  const body = document.body;
  const game = (window.lsGame = {
    log: [],
    exitCode: null,
    started: null,
    firstFrameMs: null,
    takingInputMs: null,
    storage: null,
    // The trace of a run started with ?trace=1, as JSON lines.
    trace() {
      try {
        return Module.FS.readFile('/trace.jsonl', { encoding: 'utf8' });
      } catch (e) {
        return '';
      }
    },
  });

  // How much the frame just drawn varies, for telling a drawn frame from a
  // blank one: read in the browser frame the game draws in.
  game.canvasStats = () =>
    new Promise((resolve) => {
      requestAnimationFrame(() => {
        const src = document.getElementById('canvas');
        const w = 54, h = 96;
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        const g = c.getContext('2d');
        g.drawImage(src, 0, 0, w, h);
        const px = g.getImageData(0, 0, w, h).data;
        const colours = new Set();
        let sum = 0, sq = 0;
        for (let i = 0; i < px.length; i += 4) {
          const y = 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
          sum += y;
          sq += y * y;
          colours.add((px[i] >> 4) * 256 + (px[i + 1] >> 4) * 16 + (px[i + 2] >> 4));
        }
        const n = px.length / 4;
        const mean = sum / n;
        resolve({ width: src.width, height: src.height, mean, deviation: Math.sqrt(sq / n - mean * mean), colours: colours.size });
      });
    });

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGL2()) {
    body.className = 'nowebgl';
    game.exitCode = -1;
    return;
  }
  body.classList.add('loading');

  const params = new URLSearchParams(location.search);
  // Options that take no value; every other parameter is "--name value".
  const flags = new Set(['mute', 'frame-stats', 'headless', 'verbose']);
  // Parameters of the page itself, not of the game.
  const pageOnly = new Set(['trace', 'script', 'dpr']);

  // The canvas is drawn at the device's pixel ratio, capped: a phone's 3x
  // costs far more fill than it shows.
  const dprCap = Math.max(1, Math.min(3, Number(params.get('dpr')) || 2));
  const deviceRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', {
    get: () => Math.min(deviceRatio, dprCap),
  });

  const bar = document.getElementById('progress');
  const status = document.getElementById('status');
  // The wasm is most of the download, the packed assets the rest.
  const share = { wasm: 0.7, data: 0.25 };
  let wasmPart = 0;
  let dataPart = 0;
  function showProgress(text) {
    bar.style.width = Math.round((wasmPart * share.wasm + dataPart * share.data) * 100) + '%';
    if (text) status.textContent = text;
  }

  // The game's console: warnings and errors (debug lines only with
  // ?verbose), kept for the test harness as well.
  function print(line) {
    game.log.push(line);
    console.log(line);
  }

  async function fetchWithProgress(url, onPart) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    // A compressing host's length is of the compressed body; ours says both.
    const packed = response.headers.get('content-encoding');
    const total =
      Number(response.headers.get('x-uncompressed-length')) ||
      (packed ? 0 : Number(response.headers.get('content-length'))) ||
      0;
    if (!response.body || !total) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got += value.length;
      onPart(Math.min(1, got / total));
    }
    const all = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) {
      all.set(c, at);
      at += c.length;
    }
    return all;
  }

  function gameArguments(script) {
    const args = ['--gles'];
    for (const [name, value] of params) {
      if (pageOnly.has(name)) continue;
      if (flags.has(name)) {
        if (value !== '0' && value !== 'false') args.push('--' + name);
      } else {
        args.push('--' + name, value);
      }
    }
    if (params.get('trace') === '1') args.push('--trace', '/trace.jsonl');
    if (script !== null) {
      Module.FS.writeFile('/script.txt', script);
      args.push('--script', '/script.txt');
    }
    // No storage for this page (private mode, blocked, over quota): play on
    // in memory; the store said so once already.
    if (!game.storage && !params.has('prefs')) args.push('--prefs', ':memory:');
    return args;
  }

  async function start() {
    let script = null;
    try {
      if (params.has('script')) script = await (await fetch(params.get('script'))).text();
    } catch (e) {
      print('error: --script ' + params.get('script') + ': ' + e.message);
    }
    game.storage = !!Module.lsStorage;
    const args = gameArguments(script);
    print('page: laststanding ' + args.join(' '));
    body.classList.remove('loading');
    game.started = performance.now();
    let status;
    try {
      status = Module.callMain(args);
    } catch (e) {
      // The game hands its frames to the browser by leaving main this way.
      if (!Module.lsHandedOver) throw e;
      return;
    }
    // A run that kept the page to itself (headless) has ended.
    Module.onGameExit(status);
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: print,
    printErr: print,
    setStatus(text) {
      // "Downloading data... (done/total)" while the packed assets arrive.
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) dataPart = Number(m[1]) / Number(m[2]);
      showProgress(text ? text.replace(/\.\.\. \(.*$/, '…') : '');
    },
    // Times from navigation, told by the game's platform layer.
    onFirstFrame() {
      game.firstFrameMs = performance.now();
    },
    onTakingInput() {
      game.takingInputMs = performance.now();
    },
    onRuntimeInitialized() {
      start();
    },
    onGameExit(code) {
      game.exitCode = code;
      print('page: the game ended with status ' + code);
      if (!params.has('autoplay')) body.classList.add('ended');
    },
    onAbort(what) {
      game.exitCode = game.exitCode === null ? 134 : game.exitCode;
      print('page: the game stopped: ' + what);
    },
  };

  // Browsers start sound only from a gesture: the first tap, click or key
  // resumes every audio context the game made (taps end in touchend on
  // some phones, where touchstart is not yet a gesture).
  const audioContexts = [];
  const BaseAudioContext = window.AudioContext || window.webkitAudioContext;
  if (BaseAudioContext) {
    window.AudioContext = class extends BaseAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  game.audioState = () => (audioContexts.length ? audioContexts[0].state : 'none');
  for (const type of ['touchend', 'pointerup', 'keydown']) {
    document.addEventListener(type, () => {
      for (const c of audioContexts) if (c.state === 'suspended') c.resume();
    }, { capture: true });
  }

  // A phone browser with no full screen (an iPhone's) gets no button and no
  // strip for it.
  const root = document.documentElement;
  const goFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!goFullscreen || document.fullscreenEnabled === false) body.classList.add('nofullscreen');
  document.getElementById('fullscreen').addEventListener('click', () => {
    Promise.resolve(goFullscreen.call(root)).catch(() => {});
    document.getElementById('canvas').focus();
  });
  document.addEventListener('fullscreenchange', () => {
    body.classList.toggle('fullscreen', !!document.fullscreenElement);
  });
  // Touches on the page outside the canvas neither scroll nor zoom it.
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  document.addEventListener('gesturestart', (e) => e.preventDefault());

  showProgress('Downloading the game…');
  fetchWithProgress('laststanding.wasm', (p) => {
    wasmPart = p;
    showProgress();
  })
    .then((wasm) => {
      Module.wasmBinary = wasm;
      showProgress('Starting…');
      const s = document.createElement('script');
      s.src = 'laststanding.js';
      document.body.appendChild(s);
    })
    .catch((e) => {
      status.textContent = 'The game could not be downloaded: ' + e.message;
      game.exitCode = -1;
    });
})();
