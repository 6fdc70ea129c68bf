#include "engine/backend/sdl/SdlWindowPlace.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {
namespace {
// How many 10 ms waits for the window manager to tell the frame's size.
constexpr int kFrameWaits = 15;

std::vector<WindowRect> UsableDisplays() {
    std::vector<WindowRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

std::string Describe(const WindowRect& r) {
    return std::to_string(r.w) + " x " + std::to_string(r.h) + " at (" + std::to_string(r.x) + ", " +
           std::to_string(r.y) + ")";
}
}  // namespace

SdlWindowPlace::SdlWindowPlace(std::string file) : file_(std::move(file)), frame_(kFrameGuess) {}

WindowState SdlWindowPlace::Initial(int width, int height) {
    width_ = width;
    height_ = height;
    displays_ = UsableDisplays();
    if (!file_.empty()) {
        Result<WindowState> loaded = LoadWindowState(file_);
        if (loaded) remembered_ = *loaded;
    }
    const WindowState place = PlaceWindow(displays_, remembered_, frame_, width_, height_);
    windowed_ = place.rect;
    Log::Info("Window: " + Describe(place.rect) +
              (displays_.empty() ? std::string() : ", usable screen " + Describe(displays_.front())));
    return place;
}

void SdlWindowPlace::Settle(SDL_Window* window) {
    // Some window managers take a new window's position as that of its frame
    // and others as that of its client area; once the frame is known the
    // client area is put where it was meant to be, which also keeps a
    // remembered place from creeping down by a title bar at every start.
    FrameInsets measured;
    // -1: the system cannot tell the frame (then the guess stays); 0: not yet; 1: known.
    const auto measure = [&] {
        if (SDL_GetWindowBordersSize(window, &measured.top, &measured.left, &measured.bottom, &measured.right) != 0)
            return -1;
        return measured.top > 0 || measured.left > 0 || measured.bottom > 0 || measured.right > 0 ? 1 : 0;
    };
    // The window manager reports the frame shortly after the window appears;
    // the events that carry it stay queued for the game.
    int state = measure();
    for (int i = 0; i < kFrameWaits && state == 0; ++i) {
        SDL_Delay(10);
        SDL_PumpEvents();
        state = measure();
    }
    if (state == 1) {
        frame_ = measured;
        windowed_ = PlaceWindow(displays_, remembered_, frame_, width_, height_).rect;
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
        Log::Info("Window frame " + std::to_string(measured.top) + " / " + std::to_string(measured.left) + " / " +
                  std::to_string(measured.bottom) + " / " + std::to_string(measured.right) +
                  " (top / left / bottom / right), window " + Describe(windowed_));
    }
    // Without a display to measure, any screen is taken to have room for the minimum.
    const WindowRect roomy{0, 0, 2 * kWindowWidth, 2 * kWindowHeight};
    const WindowRect least = MinimumWindowSize(displays_.empty() ? roomy : displays_.front(), frame_);
    SDL_SetWindowMinimumSize(window, least.w, least.h);
}

void SdlWindowPlace::Note(SDL_Window* window, bool fullscreen) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (fullscreen || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) return;
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
}

void SdlWindowPlace::Save(SDL_Window* window, bool fullscreen) {
    if (file_.empty()) return;
    Note(window, fullscreen);
    const Status saved = SaveWindowState(file_, {windowed_, fullscreen});
    if (!saved) Log::Info(saved.error());
}

}  // namespace eng
