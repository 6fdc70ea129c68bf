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
    storageOk: false, appEvents: [], context: null, shots: {},
    blits: 0, blitPixels: 0, flushes: 0, flushing: 0, flushAsked: false, flushCounted: false, stored: null,
    startedAt: performance.now(), readyAt: 0, menuShownAt: 0,
    // Mirrors /data into IndexedDB, after the script that asked has run (a
    // frame writes the record and its backup one after the other: both go
    // together). See writeChanges.
    flush: function () { askWrite(true); },
  };

  // `asked`: a flush the game or the page asked for, counted in
  // page.flushes even when nothing changed (the poll's are not).
  function askWrite(asked) {
    if (!page.storageOk) return;
    page.flushCounted = page.flushCounted || asked;
    if (page.flushAsked) return;
    page.flushAsked = true;
    Promise.resolve().then(function () {
      var counted = page.flushCounted;
      page.flushAsked = page.flushCounted = false;
      if (!writeChanges() && counted) page.flushes++;
    });
  }

  // What /data holds: path -> a key that changes with every write (the node,
  // its time and size; the game replaces a file by renaming a new one over it).
  function folderState() {
    var state = {};
    (function walk(dir) {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return; }
      names.forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, node = FS.lookupPath(path).node, stat = FS.stat(path);
        state[path] = FS.isDir(stat.mode) ? 'dir' : node.id + ':' + stat.mtime.getTime() + ':' + stat.size;
        if (FS.isDir(stat.mode)) walk(path);
      });
    })('/data');
    return state;
  }

  // Writes what changed in /data since the last write into IndexedDB, in one
  // transaction made at once, within the task that asked: so a write asked
  // while the page hides or closes is in the browser's hands before the page
  // goes, and a tab closed in the middle leaves what the last transaction
  // wrote (the record and its backup as they were together). The entries are
  // the ones Emscripten's IDBFS reads back when the page starts. Until the
  // first write succeeds, and after a failed one, the whole folder is
  // reconciled by IDBFS instead (what is stored is then not known). False
  // when there was nothing to write.
  function writeChanges() {
    var now = folderState(), before = page.stored;
    var db = IDBFS.dbs['/data'];
    if (!before || !db) {
      page.flushing++;
      FS.syncfs(false, function (error) { written(error, now); });
      return true;
    }
    var changed = Object.keys(now).filter(function (path) { return before[path] !== now[path]; });
    var gone = Object.keys(before).filter(function (path) { return !(path in now); });
    if (!changed.length && !gone.length) return false;
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      // Parents first, children gone before their folders.
      changed.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (error) throw error;
          store.put(entry, path);
        });
      });
      gone.sort().reverse().forEach(function (path) { store.delete(path); });
    } catch (e) {
      if (transaction) try { transaction.abort(); } catch (ignored) {}
      page.stored = null;
      page.flushing++;
      written(e, null);
      return true;
    }
    page.flushing++;
    page.stored = now;  // the next write builds on this one (transactions run in order)
    transaction.oncomplete = function () { written(null, now); };
    transaction.onabort = function () { written(transaction.error || 'the write was aborted', null); };
    if (transaction.commit) transaction.commit();
    return true;
  }
  function written(error, state) {
    if (error) {
      page.stored = null;
      say('storage-write', 'Progress could not be saved in this browser: ' + error);
    } else if (state && !page.stored) {
      page.stored = state;
    }
    page.flushing = Math.max(0, page.flushing - 1);
    page.flushes++;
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
      if (!error) page.stored = folderState();  // IndexedDB holds this now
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
    // the event now (it pauses and saves, its writer working inline), and
    // what it wrote goes to IndexedDB before this event ends: a page that
    // hides may be closed or frozen right after.
    Module._vb_frames(1);
    page.flush();
  }
  document.addEventListener('visibilitychange', function () {
    lifeEvent(document.visibilityState === 'hidden' ? AppEvent.background : AppEvent.foreground);
  });
  document.addEventListener('freeze', function () { lifeEvent(AppEvent.background); });
  window.addEventListener('pagehide', function () { lifeEvent(AppEvent.terminating); });
  // The game ended with the page hidden; a page the browser brings back from
  // its history starts it again from the saved record.
  window.addEventListener('pageshow', function (e) { if (e.persisted) location.reload(); });

  // The phone's Back (and the browser's) is the game's Escape: it pauses and
  // resumes, closes a popup, leaves a screen. A guard entry in the page's
  // history takes it, put back at each Back, so the page stays while the game
  // runs. Chromium lets Back skip an entry a page added with no touch or key
  // since: the first touch or key after one such is a reason to add another.
  var guard = {vbBack: true}, guardTouched = false;
  function armBackGuard(touched) {
    if (!history.state || !history.state.vbBack) history.pushState(guard, '');
    else if (touched && !guardTouched) history.pushState(guard, '');
    guardTouched = guardTouched || touched;
  }
  function pressEscape() {
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, {key: 'Escape', code: 'Escape', bubbles: true}));
    });
  }
  window.addEventListener('popstate', function () {
    if (!page.readyAt) return;
    guardTouched = false;
    armBackGuard(false);
    pressEscape();
  });
  ['pointerdown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, function (event) {
      if (page.readyAt && event.isTrusted && !guardTouched) armBackGuard(true);
    }, {capture: true, passive: true});
  });

  window.Module = {
    canvas: canvas,
    vbPage: page,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.info(text); },
    preRun: [mountData],
    onRuntimeInitialized: function () {
      page.readyAt = performance.now();
      // The game's record is written without telling the page: what changed goes within half a second.
      setInterval(function () { askWrite(false); }, 500);
      (function watchMenu() {
        var dump = window.vb.dump();
        if (dump && dump.menu && dump.menu.shown) {
          page.menuShownAt = performance.now();
          document.getElementById('splash').hidden = true;
          return;
        }
        requestAnimationFrame(watchMenu);
      })();
      armBackGuard(false);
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
  //
  // The ask (skipWaiting in the waiting worker) is made only once this page
  // has loaded and then made no request for a moment. Chromium stops the old
  // worker to activate the new one; a request of the page reaching the old
  // worker meanwhile (the splash's icon; the tab's icon, fetched just after
  // the load) starts it again, and the new worker then stays 'installed' for
  // good: no controllerchange ever came, and this page used to wait for it
  // with nothing on screen. Should the answer still not come, the game starts
  // with the version in use after TAKE_OVER_WAIT_MS (the new one takes over
  // at a later start): never a page that waits for ever.
  var TAKE_OVER_SETTLE_MS = 500, TAKE_OVER_WAIT_MS = 5000;
  function withServiceWorker(then) {
    var workers = navigator.serviceWorker;
    if (!workers || !window.isSecureContext) { then(); return; }
    workers.register('sw.js').then(function (registration) {
      page.serviceWorker = registration;
      if (!registration.waiting || !workers.controller || sessionStorage.getItem('vb-took-over')) {
        sessionStorage.removeItem('vb-took-over');
        then();
        return;
      }
      sessionStorage.setItem('vb-took-over', '1');  // once, should the new version not take
      var timer = 0;
      var loadAgain = function () {
        clearTimeout(timer);
        location.reload();
      };
      workers.addEventListener('controllerchange', loadAgain);
      whenLoaded(function () {
        setTimeout(function () {
          timer = setTimeout(function () {
            workers.removeEventListener('controllerchange', loadAgain);
            console.info('vitrell-blocks: the new version did not take over in ' + TAKE_OVER_WAIT_MS +
                         ' ms; starting with the version in use');
            then();
          }, TAKE_OVER_WAIT_MS);
          // None waiting any more: it took over meanwhile, and controllerchange reloads.
          if (registration.waiting) registration.waiting.postMessage('vb-take-over');
        }, TAKE_OVER_SETTLE_MS);
      });
    }, function (error) {
      console.info('vitrell-blocks: no offline copy: ' + error);
      then();
    });
  }
  function whenLoaded(then) {
    if (document.readyState === 'complete') then();
    else window.addEventListener('load', then, {once: true});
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
