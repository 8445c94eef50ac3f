// Starts the game in the page: the canvas at the device's pixel ratio (capped), the loading bar,
// fullscreen and sound on the first tap, log lines in the console, and the service worker that lets the
// game start offline (the settings' storage is part of the game's script: pelmora-pre.js).
'use strict';

(function () {
  // A phone at 3x would draw nine times the pixels of 1x for a picture the eye hardly tells apart, and
  // a tablet at 2x more than a full-HD screen: at most 2x, and at most about 2.1 million pixels.
  const test = window.pelmoraTest || {};
  const kMaxPixelRatio = test.maxPixelRatio || 2;
  const kMaxPixels = 1920 * 1088;
  const kSettingsDir = '/settings';
  const kDefaultScene = 'menu';

  const deviceRatio = window.devicePixelRatio || 1;
  // The game's window layer sizes the canvas by the page's pixel ratio.
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: () => Math.min(deviceRatio, kMaxPixelRatio, Math.sqrt(kMaxPixels / Math.max(1, innerWidth * innerHeight))),
  });

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  // What a test or a curious player can read: load times, frames, the run's end.
  const state = window.pelmora = { started: performance.now(), firstFrameAt: null, frames: 0,
                                   simulationMs: 0, drawingMs: 0, ended: null };

  // Browsers start sound suspended until the player touches the page: every audio context the game
  // makes is resumed on the first tap.
  const contexts = [];
  const BaseContext = window.AudioContext || window.webkitAudioContext;
  if (BaseContext) {
    const Tracked = class extends BaseContext {
      constructor(...args) { super(...args); contexts.push(this); }
    };
    window.AudioContext = window.webkitAudioContext = Tracked;
  }

  function firstTap() {
    for (const c of contexts) if (c.state !== 'running') c.resume().catch(() => {});
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
    canvas.focus();
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) window.addEventListener(type, firstTap, { once: true });

  function arguments_() {
    const query = new URLSearchParams(location.search);
    // A plain name only (never a flag); the game refuses a name its scene list does not hold.
    const asked = query.get('scene') || '';
    const scene = /^[a-z][a-z0-9_]{0,31}$/.test(asked) ? asked : kDefaultScene;
    const args = ['--settings-dir', kSettingsDir];
    if (Array.isArray(test.args)) return args.concat(test.args.map(String));
    return args.concat(['--scene', scene]);
  }

  function logLine(text) {
    const level = text.slice(0, text.indexOf(' '));
    if (level === 'ERROR') console.error(text);
    else if (level === 'WARNING') console.warn(text);
    else console.log(text);
  }

  function progress(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
    if (text) status.textContent = text.replace(/\s*\(.*\)$/, '…');
  }

  window.Module = {
    canvas,
    noInitialRun: true,
    print: logLine,
    printErr: logLine,
    setStatus: progress,
    settingsDir: kSettingsDir,
    // Answered by the network only (the service worker lets it through), so offline shows as offline.
    deviceSettings: Object.assign({ PELMORA_PROBE_URL: new URL('icon.svg?online-check', location.href).href },
                                  test.deviceSettings || {}),
    samples: typeof test.samples === 'number' ? test.samples : undefined,
    testFiles: test.files || {},
    onRuntimeInitialized() {
      fill.style.width = '100%';
      status.textContent = 'Starting…';
      Module.callMain(arguments_());
    },
    onFrame(frames, simulationMs, drawingMs) {
      if (state.firstFrameAt === null) {
        state.firstFrameAt = performance.now();
        loading.classList.add('hidden');
        console.log('INFO first frame after ' + Math.round(state.firstFrameAt - state.started) + ' ms');
      }
      state.frames = frames;
      state.simulationMs = simulationMs;
      state.drawingMs = drawingMs;
    },
    onRunEnd(code) {
      state.ended = code;
      loading.classList.remove('hidden');
      status.textContent = code === 0 ? 'The ride is over. Reload to ride again.' : 'The game stopped (status ' + code + ').';
    },
  };

  window.addEventListener('error', (e) => {
    status.textContent = 'The game could not start: ' + e.message;
  });

  if ('serviceWorker' in navigator && window.isSecureContext && !test.noServiceWorker) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('WARNING no offline copy: ' + e));
  }

  const script = document.createElement('script');
  script.src = 'pelmora.js';
  script.onerror = () => { status.textContent = 'The game could not be loaded; check the connection and reload.'; };
  document.body.appendChild(script);
})();
