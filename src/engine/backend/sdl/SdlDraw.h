#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/DrawList.h"
#include "engine/render/FramePlan.h"
#include "engine/render/TextureOpacity.h"

namespace eng {

class Engine;

// Draws the engine's frames with an SDL renderer: a window's accelerated
// renderer or a software renderer over an SDL_Surface. The caller sets the
// renderer's logical size to 1080 x 1920; any output size works. Textures are
// uploaded on first use and again when their version changes.
//
// With `compose`, the picture is kept in a texture of the output's size and a
// changed frame redraws into it only the parts it changes, then copies it to
// the output: a frame costs what changed plus one copy, not the whole list.
// Once the output is seen to keep its picture between presents, those parts
// are drawn straight into it instead, with no copy. Within a changed part
// nothing hidden under an opaque quad is drawn (the lowest such quad without
// blending), a part whose visible quads are the same as before is not drawn
// at all, and quads of one texture that nothing drawn between them overlaps
// go out in one call. Without render targets the whole list is drawn instead.
// What to draw where is the engine's FramePlanner's; this carries it out.
class SdlDraw final : private QuadCoverage {
public:
    explicit SdlDraw(SDL_Renderer* renderer, bool compose = false);
    ~SdlDraw() override;
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    // Builds the frame's draw list and draws it (no present) when it differs
    // from the last one drawn, or always with `always`; true when it drew.
    bool Render(Engine& engine, bool always = false);
    // Draws the whole list through the renderer's own logical mapping.
    void Draw(const DrawList& list);
    [[nodiscard]] const DrawList& LastList() const { return list_; }
    // Call after each present: it tells whether the output keeps its
    // picture from one present to the next (a single kept back buffer, as
    // software GLs have), and once a few frames showed it, a frame draws
    // only the parts it changes, straight into the output.
    void Presented();
    // The renderer lost its render targets' contents (the next frame is drawn
    // whole) or, with `texturesLost`, every texture (all are made anew).
    void Lost(bool texturesLost);

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        int width = 0;
        int height = 0;
    };
    // Logical coordinates to the pixels drawn: at = offset + logical * scale.
    struct Placement {
        float scale = 1.f, x = 0.f, y = 0.f;
        void Corners(const DrawItem& item, Vec2 (&out)[4]) const {
            for (int k = 0; k < 4; ++k) out[k] = {x + item.corners[k].x * scale, y + item.corners[k].y * scale};
        }
    };
    SDL_Texture* Prepare(TextureId id);
    void DropReleased();
    void Flush(SDL_Texture* texture);
    [[nodiscard]] static bool IsUprightRect(const Vec2 (&corners)[4]);
    void FillRect(const Vec2 (&corners)[4], const Color& color);
    // Draws the list's items placed by `at`; plain rectangles become fills with `fills`.
    void DrawItems(const DrawList& list, const Placement& at, bool fills);
    // Queues the item's quad (pieces of it, for SDL's software renderer) for the next Flush.
    void PushQuad(const DrawItem& item, const Vec2 (&corners)[4]);
    // Draws the box of a composed frame: its visible items over the clear
    // colour, clipped to `inside`, the part of the box on the screen.
    void DrawBox(const PixelBox& box, const PixelBox& inside, const Placement& at);
    // The output pixels whose centres the item's quad surely covers: empty
    // unless it is an upright rectangle with an upright part of its texture.
    [[nodiscard]] static PixelBox CoveredBy(const DrawItem& item, const Vec2 (&corners)[4]);
    [[nodiscard]] bool PaintsOpaque(const DrawItem& item, std::uint32_t version, const Vec2 (&corners)[4],
                                    const PixelBox& region);
    // The plan's questions, for quads placed by at_.
    PixelBox CoveredPixels(const DrawItem& item, std::size_t index) override;
    bool PaintsOpaque(const DrawItem& item, std::uint32_t version, std::size_t index, const PixelBox& region) override;
    bool DrawsAsFill(const DrawItem& item) override;
    // The output boxes the frame changes; composing, without those that
    // show the same as before.
    const std::vector<PixelBox>& FindDamage(const OutputMapping& mapping, bool full);
    bool Compose(bool always);
    [[nodiscard]] bool MakeFrame(int width, int height);
    // Reads pixels of the current target as 0xAARRGGBB; empty on failure.
    void ReadPixels(const SDL_Rect& rect, std::vector<Uint32>& out);

    SDL_Renderer* renderer_;
    DrawList list_;
    std::unordered_map<TextureId, Upload> uploads_;
    std::uint32_t seenReleases_ = 0;
    // What changed (marked on tiles), what hides what, and the batches.
    FramePlanner planner_;
    Placement at_;
    TextureOpacity opacity_;
    // The next frame is drawn whole: what was drawn before is gone.
    bool whole_ = true;
    bool compose_ = false;
    // Whether the output keeps its picture between presents, and the probe
    // that finds out: a box of the frame before and after it was drawn, and
    // of the output after the present.
    enum class Kept { Unknown, Yes, No };
    Kept kept_ = Kept::Unknown;
    int keptChecks_ = 0;
    bool probing_ = false;
    SDL_Rect probe_{};
    std::vector<Uint32> probeOld_, probeNew_, probeBack_;
    // The composed picture, in output pixels.
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    // SDL's software triangle filler needs big quads split (see PushQuad).
    bool split_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint8_t> scratch_;
};

// Reads what the renderer has drawn and writes it as a PNG file; false with a
// logged reason on failure.
bool SaveScreenshotPng(SDL_Renderer* renderer, const std::string& path);

}  // namespace eng
