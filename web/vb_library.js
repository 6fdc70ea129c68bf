// What the page does for the game's browser backend (engine/backend/web/WebPage.h).
// Linked into the game's script with --js-library; `Module.vbPage` is made by
// the loader (loader.js) before the game starts.
mergeInto(LibraryManager.library, {
  vb_page_storage_ok: function () {
    return Module.vbPage && Module.vbPage.storageOk ? 1 : 0;
  },
  vb_page_languages: function (out, capacity) {
    var list = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || '']);
    return stringToUTF8(list.join(','), out, capacity);
  },
  vb_page_parameter: function (name, out, capacity) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : stringToUTF8(value, out, capacity);
  },
  vb_page_open_url__proxy: 'async',
  vb_page_open_url: function (url) {
    var link = UTF8ToString(url);
    // Only web and mail links leave the game, each in a tab of its own.
    if (/^(https?:|mailto:)/i.test(link)) window.open(link, '_blank', 'noopener');
  },
  vb_page_take_app_event: function () {
    var events = Module.vbPage ? Module.vbPage.appEvents : [];
    return events.length ? events.shift() : -1;
  },
  vb_page_flush_storage__proxy: 'async',
  vb_page_flush_storage: function () {
    if (Module.vbPage) Module.vbPage.flush();
  },
  vb_page_blit: function (rgba, width, height, x, y) {
    var page = Module.vbPage;
    // The game's memory is its own (no threads): the image is a view of it,
    // made again each time as memory growth replaces the buffer, and only
    // putImageData copies the pixels.
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    page.context.putImageData(image, x, y);
    page.blits++;
    page.blitPixels += width * height;
  },
  vb_page_canvas_size: function (cssWidth, cssHeight, pixelRatio) {
    var box = Module.canvas.getBoundingClientRect();
    HEAPF64[cssWidth >> 3] = box.width;
    HEAPF64[cssHeight >> 3] = box.height;
    HEAPF64[pixelRatio >> 3] = window.devicePixelRatio || 1;
  },
  vb_page_set_canvas_pixels: function (width, height) {
    Module.canvas.width = width;
    Module.canvas.height = height;
    Module.vbPage.context = Module.canvas.getContext('2d', {alpha: false});
  },
  vb_page_audio_open: function (sampleRate) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    var sound;
    try { sound = new Context({sampleRate: sampleRate, latencyHint: 'interactive'}); } catch (e) { return; }
    var node = sound.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = function (e) {
      var frames = e.outputBuffer.length;
      var at = _vb_audio_mix(frames) >> 2;
      var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      for (var i = 0; i < frames; i++) {
        left[i] = HEAPF32[at + 2 * i];
        right[i] = HEAPF32[at + 2 * i + 1];
      }
    };
    node.connect(sound.destination);
    // It starts with the first touch or key, as browsers on phones require
    // (a desktop browser would start it at once); the page stops it while hidden.
    if (!Module.vbPage.soundWanted) sound.suspend();
    Module.vbPage.sound = sound;
    Module.vbPage.soundNode = node;
  },
  vb_page_audio_open__deps: ['vb_audio_mix'],
  vb_page_want_idle__deps: ['vb_audio_prepare'],
  vb_page_want_idle: function () {
    var page = Module.vbPage;
    if (page.idleAsked) return;
    page.idleAsked = true;
    // Steps of a few milliseconds while the browser has nothing else to do
    // (at least one a second); a browser without idle callbacks gets a step
    // every few frames.
    var later = window.requestIdleCallback ? function (f) { requestIdleCallback(f, {timeout: 1000}); }
                                           : function (f) { setTimeout(function () { f(null); }, 50); };
    function step(deadline) {
      var until = performance.now() + (deadline ? Math.min(deadline.timeRemaining(), 8) : 4);
      var more;
      do { more = _vb_audio_prepare(); } while (more && performance.now() < until);
      if (more) later(step);
      else page.idleAsked = false;
    }
    later(step);
  },
  vb_page_script__deps: ['malloc'],
  vb_page_script: function () {
    if (typeof window.vbScript !== 'string') return 0;
    var bytes = lengthBytesUTF8(window.vbScript) + 1, text = _malloc(bytes);
    stringToUTF8(window.vbScript, text, bytes);
    return text;
  },
  vb_page_keep_shot: function (name) {
    Module.vbPage.shots[UTF8ToString(name)] = Module.canvas.toDataURL('image/png');
  },
});
