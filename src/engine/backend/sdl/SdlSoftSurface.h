#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/soft/SoftRenderer.h"

namespace eng {

class Engine;

// The CPU renderer on a window: frames are drawn into the window's surface,
// and only the bands of rows that changed are pushed to the screen.
class SdlSoftSurface {
public:
    explicit SdlSoftSurface(SDL_Window* window);
    ~SdlSoftSurface();
    SdlSoftSurface(const SdlSoftSurface&) = delete;
    SdlSoftSurface& operator=(const SdlSoftSurface&) = delete;

    // Draws and shows what changed since the last frame (everything with
    // `whole`, as after the window was uncovered); false when nothing did.
    bool Present(Engine& engine, bool whole = false);
    // Writes the window's picture, as last presented, to a PNG file.
    bool Screenshot(Engine& engine, const std::string& path);
    // Maps a point in window coordinates to the logical screen.
    [[nodiscard]] Vec2 ToLogical(Vec2 window) const;

private:
    // A surface that is not 32-bit XRGB: drawn into staging_, then blitted, the fade drawn with the rest.
    bool PresentStaged(SDL_Surface* surface, bool fresh);
    // The bands of rows to push for these changed boxes, into rects_.
    void Bands(const std::vector<PixelBox>& dirty);

    SDL_Window* window_;
    SoftRenderer renderer_;
    DrawList list_;
    std::vector<PixelBox> boxes_;
    std::vector<SDL_Rect> rects_;
    SDL_Surface* lastSurface_ = nullptr;
    // Used when the window's surface is not 32-bit XRGB: drawn here, then blitted.
    SDL_Surface* staging_ = nullptr;
};

// Writes 32-bit XRGB pixels to a PNG file; false with a logged reason on failure.
bool SavePixelsPng(const PixelTarget& pixels, const std::string& path);

}  // namespace eng
