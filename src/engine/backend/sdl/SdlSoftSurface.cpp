#include "engine/backend/sdl/SdlSoftSurface.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/PngFile.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace eng {
namespace {
// Both formats keep red, green and blue in the same bits and differ only in the top byte, so
// either can be drawn into directly.
bool IsXrgb(const SDL_Surface* surface) {
    return surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

PixelTarget TargetOf(SDL_Surface* surface) {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
}
}  // namespace

SdlSoftSurface::SdlSoftSurface(SDL_Window* window) : window_(window) {
    // The window's surface is plain memory shown by the window system; left
    // to itself SDL would put a GPU texture behind it, loading the GL we
    // chose not to use.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Made now, so that the window's place is settled after it, and touched
    // and shown once here rather than by the first frame, which draws the
    // whole screen.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !IsXrgb(surface)) return;
    SDL_FillRect(surface, nullptr, 0);
    SDL_UpdateWindowSurface(window_);
}

SdlSoftSurface::~SdlSoftSurface() {
    // Only the staging surface is owned here; the window's surface belongs to SDL and must not be
    // freed.
    if (staging_) SDL_FreeSurface(staging_);
}

bool SdlSoftSurface::Present(Engine& engine, bool whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    // A new surface (the window was resized or shown again) is drawn whole.
    const bool fresh = whole || surface != lastSurface_;
    lastSurface_ = surface;
    BuildDrawList(engine, list_);
    if (!IsXrgb(surface)) return PresentStaged(surface, fresh);
    // Drawn straight into the window's surface, which SDL keeps from frame
    // to frame, so it is the only picture of the screen the game holds. A
    // scene's fade is drawn with the rest: its frames redraw every layer,
    // which costs no more in a round than a second picture to lay it on
    // from (about 1.6 MiB of our own memory in the benchmark's window) saves.
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const std::vector<PixelBox>& dirty = renderer_.Render(list_, TargetOf(surface), fresh);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (dirty.empty()) return false;
    Bands(dirty);
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    return true;
}

bool SdlSoftSurface::PresentStaged(SDL_Surface* surface, bool fresh) {
    if (!staging_ || staging_->w != surface->w || staging_->h != surface->h) {
        if (staging_) SDL_FreeSurface(staging_);
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!staging_) return false;
    }
    if (SDL_MUSTLOCK(staging_)) SDL_LockSurface(staging_);
    const std::vector<PixelBox>& dirty = renderer_.Render(list_, TargetOf(staging_), fresh);
    if (SDL_MUSTLOCK(staging_)) SDL_UnlockSurface(staging_);
    if (dirty.empty()) return false;
    Bands(dirty);
    for (SDL_Rect& r : rects_) {
        SDL_Rect to = r;
        SDL_BlitSurface(staging_, &r, surface, &to);
    }
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    return true;
}

void SdlSoftSurface::Bands(const std::vector<PixelBox>& dirty) {
    // One push per band of changed rows, as wide as the changes in it: the
    // window system takes a rectangle per request, and a few long runs of
    // rows cost it and us less than many boxes. The picture is whole, so
    // the pixels between the boxes are pushed as they are.
    boxes_.assign(dirty.begin(), dirty.end());
    std::sort(boxes_.begin(), boxes_.end(), [](const PixelBox& a, const PixelBox& b) { return a.y < b.y; });
    rects_.clear();
    for (const PixelBox& b : boxes_) {
        if (!rects_.empty() && b.y <= rects_.back().y + rects_.back().h) {
            SDL_Rect& band = rects_.back();
            const int left = std::min(band.x, b.x), right = std::max(band.x + band.w, b.Right());
            band.h = std::max(band.y + band.h, b.Bottom()) - band.y;
            band.x = left;
            band.w = right - left;
            continue;
        }
        rects_.push_back({b.x, b.y, b.w, b.h});
    }
}

bool SdlSoftSurface::Screenshot(Engine& engine, const std::string& path) {
    Present(engine);
    // Staging comes first because its pixels are known to be XRGB, which the PNG writer expects.
    SDL_Surface* canvas = staging_ ? staging_ : SDL_GetWindowSurface(window_);
    if (!canvas) {
        Log::Info(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    return SavePixelsPng(TargetOf(canvas), path);
}

Vec2 SdlSoftSurface::ToLogical(Vec2 window) const {
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    if (points <= 0 || pointsHigh <= 0) return window;
    const float w = static_cast<float>(points), h = static_cast<float>(pointsHigh);
    // The smaller ratio fits the whole logical screen. For a 1080 x 1920 screen in a 1080 x 960
    // window the scale is 0.5 and the left bar 270 wide, so (270, 480) maps to (0, 960). Points on
    // the bars fall outside the logical range.
    const float scale = std::min(w / Camera::kScreenWidth, h / Camera::kScreenHeight);
    const float left = (w - Camera::kScreenWidth * scale) * 0.5f, top = (h - Camera::kScreenHeight * scale) * 0.5f;
    return {(window.x - left) / scale, (window.y - top) / scale};
}

bool SavePixelsPng(const PixelTarget& pixels, const std::string& path) {
    std::string error;
    const bool ok = WritePngRgb(
        path, pixels.width, pixels.height,
        [&pixels](int y, std::uint8_t* out) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(
                reinterpret_cast<const std::uint8_t*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch);
            for (int x = 0; x < pixels.width; ++x, out += 3) {
                out[0] = static_cast<std::uint8_t>(in[x] >> 16);
                out[1] = static_cast<std::uint8_t>(in[x] >> 8);
                out[2] = static_cast<std::uint8_t>(in[x]);
            }
        },
        error);
    if (!ok) Log::Info("Screenshot failed: cannot write " + path + ": " + error);
    return ok;
}

}  // namespace eng
