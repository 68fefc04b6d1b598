// The page around the game (stonelight.js and .wasm, with its content in stonelight.data):
// checks for WebGL 2, shows the loading bar, keeps the save folder in the browser's storage,
// plays the game's sound and decodes its sounds, works offline through the service worker,
// and gives tests a small hook (window.stonelight) that reads the game's state probe.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const message = document.getElementById('message');
  const started = performance.now();

  function showMessage(text) {
    loading.classList.add('done');
    message.textContent = text;
    message.hidden = false;
  }

  function progress(fraction) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  const probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    showMessage('Stonelight needs WebGL 2, which this browser does not offer. ' +
      'Try a current browser, or turn on hardware acceleration in its settings.');
    return;
  }

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline cache:', e));
  }

  // --- Storage: /persist is the browser's storage (IndexedDB), read before the game starts
  // and written back by the game once its writes have finished (its persist hook); a save
  // counts as written only once that has ended.
  const storage = {
    syncing: false,
    copies: 0,  // write-backs ended
    waiting: [],
    // Writes the folder back; `done(error)` runs once the data is in the browser's storage.
    // A save made while a write-back runs waits for the next one, which then covers it.
    sync(done) {
      this.waiting.push(done);
      if (!this.syncing) this.writeBack();
    },
    writeBack() {
      this.syncing = true;
      const batch = this.waiting;
      this.waiting = [];
      FS.syncfs(false, (error) => {
        this.syncing = false;
        this.copies += 1;
        if (error) console.warn('saved data could not be stored:', error);
        for (const done of batch) done(error ? String(error) : '');
        if (this.waiting.length) this.writeBack();
      });
    },
  };

  function mountStorage() {
    FS.mkdir('/persist');
    FS.mount(IDBFS, {}, '/persist');
    addRunDependency('persist');
    FS.syncfs(true, (error) => {
      if (error) console.warn('saved data could not be read:', error);
      for (const dir of ['/persist/data', '/persist/config']) {
        try { FS.mkdir(dir); } catch (e) { /* already there */ }
      }
      removeRunDependency('persist');
    });
  }

  // --- Sound: the game pushes its stereo mix; it plays once a touch, click or key has let
  // the browser start audio, and pauses while the page is hidden.
  const RATE = 44100;
  const audio = {
    context: null,
    port: null,
    queue: [],
    offset: 0,
    sent: 0,
    played: 0,
    running() { return !!this.context && this.context.state === 'running' && !document.hidden; },
    queued() { return this.running() && (this.port || this.processor) ? this.sent - this.played : -1; },
    push(view) {
      const chunk = new Float32Array(view);
      this.sent += chunk.length / 2;
      if (this.port) this.port.postMessage(chunk, [chunk.buffer]);
      else this.queue.push(chunk);
    },
    start() {
      if (this.context) {
        if (this.context.state === 'suspended' && !document.hidden) this.context.resume();
        return;
      }
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        this.context = new Context({ sampleRate: RATE, latencyHint: 'interactive' });
      } catch (e) {
        return;
      }
      this.context.resume();
      const worklet = this.context.audioWorklet;
      if (worklet) {
        worklet.addModule('audio-worklet.js').then(() => {
          const node = new AudioWorkletNode(this.context, 'stonelight-mix',
            { numberOfInputs: 0, outputChannelCount: [2] });
          node.port.onmessage = (e) => { this.played = e.data; };
          node.connect(this.context.destination);
          this.sent = this.played = 0;
          this.port = node.port;
        }).catch(() => this.useProcessor());
      } else {
        this.useProcessor();
      }
    },
    useProcessor() {
      const node = this.context.createScriptProcessor(1024, 0, 2);
      node.onaudioprocess = (e) => {
        const left = e.outputBuffer.getChannelData(0);
        const right = e.outputBuffer.getChannelData(1);
        for (let i = 0; i < left.length; ++i) {
          const chunk = this.queue[0];
          if (!chunk) { left[i] = right[i] = 0; continue; }
          left[i] = chunk[this.offset];
          right[i] = chunk[this.offset + 1];
          this.offset += 2;
          this.played += 1;
          if (this.offset >= chunk.length) { this.queue.shift(); this.offset = 0; }
        }
      };
      node.connect(this.context.destination);
      this.processor = node;
    },
  };
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
    window.addEventListener(type, () => audio.start(), { capture: true, passive: true });
  }
  document.addEventListener('visibilitychange', () => {
    if (!audio.context) return;
    if (document.hidden) audio.context.suspend();
    else audio.context.resume();
  });

  // --- Sounds: fetched and decoded by the browser, off the game's frames, then copied in.
  const sounds = {
    owners: new Set(),
    decoder: null,
    index: null,
    manifest() {
      if (!this.index) {
        this.index = fetch('sounds/sounds.json').then((r) => {
          if (!r.ok) throw new Error('sounds/sounds.json: HTTP ' + r.status);
          return r.json();
        });
      }
      return this.index;
    },
    load(owner, id, name) {
      this.owners.add(owner);
      const fail = (reason) => {
        if (!this.owners.has(owner)) return;
        Module.ccall('sl_sound_failed', null, ['number', 'number', 'string'], [owner, id, reason]);
      };
      this.manifest().then((index) => {
        if (!this.decoder) this.decoder = new OfflineAudioContext(1, 1, index.rate);
        return fetch('sounds/' + encodeURIComponent(name) + '.ogg');
      }).then((r) => {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then((bytes) => this.decoder.decodeAudioData(bytes)).then((buffer) => {
        if (!this.owners.has(owner)) return;
        const data = buffer.getChannelData(0);
        const at = Module._malloc(data.length * 4);
        HEAPF32.set(data, at >> 2);
        Module._sl_sound_loaded(owner, id, at, data.length, buffer.sampleRate);
        Module._free(at);
      }).catch((e) => fail(String(e && e.message || e)));
    },
    forget(owner) { this.owners.delete(owner); },
  };

  // --- The test hook: the state probe's JSON and where things show on screen (CSS pixels).
  const game = { firstFrameMs: null, world: 0 };
  window.stonelight = {
    ready: () => game.firstFrameMs !== null,
    firstFrameMs: () => game.firstFrameMs,
    state: () => JSON.parse(hookText('sl_page_state', [])),
    where: (kind, ...args) => JSON.parse(hookText('sl_page_where', [kind, args.join(' ')])),
    command: (text) => JSON.parse(hookText('sl_page_command', [text])),
    // The catalogue's progress as the save holds it (null outside the menu's catalogue).
    progress: () => JSON.parse(hookText('sl_page_progress', [])),
    // Resolves once everything saved so far is in the browser's storage: after two frames, so
    // that writes the game queued for the end of its frame have been made.
    saved: () => new Promise((resolve) => requestAnimationFrame(() =>
      requestAnimationFrame(() => storage.sync(resolve)))),
    storedCopies: () => storage.copies,
    storageBusy: () => storage.syncing || storage.waiting.length > 0,
    heapBytes: () => HEAP8.length,
    audioRunning: () => audio.running(),
    audioPlayed: () => audio.played,
  };
  function hookText(name, args) {
    const types = ['number'].concat(args.map(() => 'string'));
    const at = Module.ccall(name, 'number', types, [game.world].concat(args));
    const text = UTF8ToString(at);
    Module._free(at);
    return text;
  }

  const args = ['--content', '/content', '--data-dir', '/persist/data',
    '--config-dir', '/persist/config'];
  // The game starts as its build list says (the splash, then the menu) unless the address
  // names a scene (?scene=NAME), as tests and designers do.
  const scene = new URLSearchParams(location.search).get('scene');
  if (scene && /^[A-Za-z0-9_]{1,64}$/.test(scene)) args.push('--scene', scene);

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [mountStorage],
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      // The program says why it could not start (a scene that does not exist, say).
      if (game.firstFrameMs === null && /^stonelight: /.test(text)) {
        showMessage('Stonelight could not start: ' + text.replace(/^stonelight: /, ''));
      }
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) progress(Number(m[1]) / Number(m[2]));
    },
    onAbort: (what) => showMessage('Stonelight stopped: ' + what),
    slAudio: audio,
    slSounds: sounds,
    slStorage: storage,
    slGame: game,
    slEnded: () => showMessage('Stonelight has ended. Reload the page to play again.'),
    slFirstFrame: () => {
      game.firstFrameMs = performance.now() - started;
      progress(1);
      loading.classList.add('done');
    },
  };

  const script = document.createElement('script');
  script.src = 'stonelight.js';
  script.onerror = () => showMessage('Stonelight could not be loaded. Check the connection and reload.');
  document.body.appendChild(script);
})();
