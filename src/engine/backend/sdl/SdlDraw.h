#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/DrawList.h"

namespace eng {

class Engine;

// Draws the engine's frames with an SDL renderer: a window's accelerated
// renderer or a software renderer over an SDL_Surface for headless runs; both
// take this same path, so they show the same picture. The caller sets the
// renderer's logical size to 1080 x 1920; any output size works. Textures are
// uploaded on first use and again when their version changes.
class SdlDraw {
public:
    explicit SdlDraw(SDL_Renderer* renderer);
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    // Builds the frame's draw list and draws it (no present) when it differs
    // from the last one drawn, or always with `always`; true when it drew.
    bool Render(Engine& engine, bool always = false);
    void Draw(const DrawList& list);
    [[nodiscard]] const DrawList& LastList() const { return list_; }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        int width = 0;
        int height = 0;
    };
    SDL_Texture* Prepare(TextureId id);
    void DropReleased();
    void Flush(SDL_Texture* texture);
    [[nodiscard]] static bool IsUprightRect(const Vec2 (&corners)[4]);
    void FillRect(const DrawItem& item);

    SDL_Renderer* renderer_;
    DrawList list_;
    std::unordered_map<TextureId, Upload> uploads_;
    std::uint32_t seenReleases_ = 0;
    std::uint64_t lastHash_ = 0;
    // SDL's software triangle filler needs big quads split (see Draw).
    bool split_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint8_t> scratch_;
};

// Reads what the renderer has drawn and writes it as a PNG file; false with a
// logged reason on failure.
bool SaveScreenshotPng(SDL_Renderer* renderer, const std::string& path);

}  // namespace eng
