#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace eng {

class Canvas;
class Engine;
class SpriteRenderer;

// One textured quad. Corners are logical pixels with the origin at the top
// left (y down), in the order of the texture's top-left, top-right,
// bottom-right and bottom-left; uvs are 0..1 with v down. The colour
// multiplies the texture.
struct DrawItem {
    TextureId texture = 0;
    Vec2 corners[4];
    Vec2 uvs[4];
    Color color = Color::White;
};

// Everything one frame shows, bottom first, over a clear colour. A list is
// meant to be kept and refilled every frame: its buffers keep their capacity,
// so a steady frame allocates nothing.
class DrawList {
public:
    // Room from the start for a busy level (a full well, the ambience, the
    // head-up display's text), so a list does not grow while play goes on.
    static constexpr std::size_t RESERVED_ITEMS = 2048;

    DrawList() {
        items.reserve(RESERVED_ITEMS);
        sprites_.reserve(RESERVED_ITEMS / 2);
    }

    Color clearColor = Color::Black;
    std::vector<DrawItem> items;
    // The first list of a newly loaded scene: every part of it is new, and
    // all of it is drawn.
    bool sceneStart = false;

    void Clear() { items.clear(); }

private:
    friend void BuildDrawList(Engine& engine, DrawList& list);
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Canvas*> canvases_;
    std::uint64_t sceneLoads_ = 0;
};

// Fills `list` with the engine's current frame: the camera's background, the
// world sprites by (sortingLayer, sortingOrder, creation), then the canvases
// by sortingOrder with their elements in tree order, with the fade cover
// above them all but the canvases of Canvas::OVER_FADE_ORDER and higher.
void BuildDrawList(Engine& engine, DrawList& list);

}  // namespace eng
