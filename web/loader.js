// Starts the game in the page: loads the saved folder from IndexedDB, takes
// the origin's lock (one tab plays at a time), hands the page's life events
// to the game and offers the test hook window.vb.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var notice = document.getElementById('notice');
  var AppEvent = {background: 0, foreground: 1, lowMemory: 2, terminating: 3};
  var said = {};

  function say(key, text) {
    if (said[key]) return;  // once
    said[key] = true;
    notice.textContent = text;
    notice.hidden = false;
    console.info('vitrell-blocks: ' + text);
    setTimeout(function () { notice.hidden = true; }, 8000);
  }

  var page = {
    storageOk: false, appEvents: [], images: {}, context: null, shots: {},
    blits: 0, blitPixels: 0, flushes: 0, flushing: false, again: false, signature: '',
    startedAt: performance.now(), readyAt: 0, menuShownAt: 0,
    // Mirrors /data into IndexedDB: one transaction, so a tab closed in the
    // middle leaves what the last one wrote.
    flush: function () {
      if (!page.storageOk) return;
      if (page.flushing) { page.again = true; return; }
      page.flushing = true;
      page.signature = folderSignature();
      FS.syncfs(false, function (error) {
        page.flushing = false;
        page.flushes++;
        if (error) say('storage-write', 'Progress could not be saved in this browser: ' + error);
        if (page.again) { page.again = false; page.flush(); }
      });
    },
  };

  // Names, sizes and times of what the game keeps: a change is a reason to flush.
  function folderSignature() {
    var parts = [];
    (function walk(dir) {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return; }
      names.forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, stat = FS.stat(path);
        if (FS.isDir(stat.mode)) walk(path);
        else parts.push(path + ':' + stat.size + ':' + stat.mtime.getTime());
      });
    })('/data');
    return parts.join('|');
  }

  function mountData() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    Module.addRunDependency('vb-data');
    var done = false;
    function loaded(error) {
      if (done) return;
      done = true;
      page.storageOk = !error;
      if (error) say('storage', 'This browser keeps nothing for this page (private window or no space): ' +
                     'the game plays, but its progress ends with the tab.');
      Module.removeRunDependency('vb-data');
    }
    try { FS.syncfs(true, loaded); } catch (e) { loaded(e); }
  }

  // Sound starts with the first touch or key (browsers refuse it before) and
  // is silent while the page is hidden.
  function wantSound() {
    page.soundWanted = true;
    if (page.sound && document.visibilityState === 'visible' && page.sound.state !== 'running') page.sound.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wantSound, {capture: true, passive: true});
  });
  document.addEventListener('visibilitychange', function () {
    if (!page.sound) return;
    if (document.visibilityState === 'hidden') page.sound.suspend();
    else if (page.soundWanted) page.sound.resume();
  });

  function lifeEvent(kind) {
    page.appEvents.push(kind);
    if (!page.readyAt) return;
    // The browser stops animation frames in a hidden page: the game takes
    // the event now (it pauses and saves), and what it wrote goes to
    // IndexedDB once its writer has finished.
    Module._vb_frames(1);
    setTimeout(page.flush, 200);
  }
  document.addEventListener('visibilitychange', function () {
    lifeEvent(document.visibilityState === 'hidden' ? AppEvent.background : AppEvent.foreground);
  });
  document.addEventListener('freeze', function () { lifeEvent(AppEvent.background); });
  window.addEventListener('pagehide', function () { lifeEvent(AppEvent.terminating); });
  // The game ended with the page hidden; a page the browser brings back from
  // its history starts it again from the saved record.
  window.addEventListener('pageshow', function (e) { if (e.persisted) location.reload(); });

  window.Module = {
    canvas: canvas,
    vbPage: page,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.info(text); },
    preRun: [mountData],
    onRuntimeInitialized: function () {
      page.readyAt = performance.now();
      setInterval(function () {
        if (page.storageOk && !page.flushing && folderSignature() !== page.signature) page.flush();
      }, 500);
      (function watchMenu() {
        var dump = window.vb.dump();
        if (dump && dump.menu && dump.menu.shown) {
          page.menuShownAt = performance.now();
          document.getElementById('splash').hidden = true;
          return;
        }
        requestAnimationFrame(watchMenu);
      })();
      canvas.focus();
    },
  };

  window.vb = {
    page: page,
    dump: function () { return JSON.parse(UTF8ToString(Module._vb_dump())); },
    run: function (text) {
      var error = Module.ccall('vb_run', 'string', ['string'], [String(text)]);
      if (error) throw new Error(error);
    },
    frames: function (count) { Module._vb_frames(count | 0); },
    missingGlyphs: function () { return JSON.parse(UTF8ToString(Module._vb_missing_glyphs())); },
    stats: function () { return JSON.parse(UTF8ToString(Module._vb_stats())); },
    resetStats: function () { Module._vb_reset_stats(); },
    shots: page.shots,
    heapBytes: function () { return HEAPU8.length; },
  };

  // Nothing of a web page over the game: no long-press menu, no text
  // selection, no double-tap or pinch zoom (touch-action and the viewport
  // forbid most; these are for the browsers that still try).
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); }, {passive: false});
  });
  document.addEventListener('touchmove', function (event) {
    if (event.touches.length > 1) event.preventDefault();
  }, {passive: false});

  // The offline copy (sw.js). A version that arrived while the game ran
  // waits; it takes over here, as the page starts and before any round, and
  // the page loads once more from it.
  function withServiceWorker(then) {
    var workers = navigator.serviceWorker;
    if (!workers || !window.isSecureContext) { then(); return; }
    workers.register('sw.js').then(function (registration) {
      page.serviceWorker = registration;
      if (registration.waiting && workers.controller && !sessionStorage.getItem('vb-took-over')) {
        sessionStorage.setItem('vb-took-over', '1');  // once, should the new version not take
        workers.addEventListener('controllerchange', function () { location.reload(); });
        registration.waiting.postMessage('vb-take-over');
        return;
      }
      sessionStorage.removeItem('vb-took-over');
      then();
    }, function (error) {
      console.info('vitrell-blocks: no offline copy: ' + error);
      then();
    });
  }

  function start() {
    var script = document.createElement('script');
    script.src = 'vitrell-blocks.js';
    document.body.appendChild(script);
  }
  // One tab of the game per origin, as one copy per data folder on the desktop.
  function takeLock() {
    if (navigator.locks) {
      navigator.locks.request('vitrell-blocks-data', {ifAvailable: true}, function (lock) {
        if (lock) { start(); return new Promise(function () {}); }
        say('locked', 'The game is already open in another tab; it starts here once that tab is closed.');
        return navigator.locks.request('vitrell-blocks-data', function () {
          notice.hidden = true;
          start();
          return new Promise(function () {});
        });
      });
    } else {
      start();
    }
  }
  withServiceWorker(takeLock);
})();
