#pragma once
#include <cstdint>

// What the page's script (web/vb_library.js) does for the browser backend.
// Lengths are bytes written, without a terminating zero.
extern "C" {
int vb_page_storage_ok();
int vb_page_languages(char* out, int capacity);
int vb_page_parameter(const char* name, char* out, int capacity);
void vb_page_open_url(const char* url);
// The next AppEvent the page saw (hidden, shown, frozen, closing), -1 when none.
int vb_page_take_app_event();
void vb_page_flush_storage();
// Copies `width` x `height` pixels, each R, G, B, A bytes in memory order, to
// the canvas at x, y.
void vb_page_blit(const std::uint32_t* rgba, int width, int height, int x, int y);
// The canvas's size on the page in CSS pixels, and the device pixel ratio.
void vb_page_canvas_size(double* cssWidth, double* cssHeight, double* pixelRatio);
void vb_page_set_canvas_pixels(int width, int height);
}

extern "C" {
// Makes the page's sound (started by the first touch or key, stopped while
// hidden); it pulls frames from vb_audio_mix.
void vb_page_audio_open(int sampleRate);
// Asks for the page's idle moments, in which it calls vb_audio_prepare until
// that answers 0.
void vb_page_want_idle();
}

extern "C" {
// The script the page was asked to play from the start (window.vbScript, set
// before the game loads, as --script FILE on the desktop): a string of the
// heap the caller frees, or null.
char* vb_page_script();
}

extern "C" {
// Keeps the canvas's picture as it is now under `name` (window.vb.shots).
void vb_page_keep_shot(const char* name);
}
