#pragma once
#include <functional>

#include "engine/render/Sprite.h"

namespace eng {
class Painter;
}

namespace scenes {

// Button icons drawn by our own code: white shapes on clear, to be tinted.
struct Icons {
    // A 128-pixel square icon: `body` paints white on clear.
    [[nodiscard]] static eng::Sprite Draw(const std::function<void(eng::Painter&)>& body);
    [[nodiscard]] static const eng::Sprite& Pause();
    [[nodiscard]] static const eng::Sprite& Play();
    [[nodiscard]] static const eng::Sprite& Restart();
    [[nodiscard]] static const eng::Sprite& Home();
    // Speaker with waves, speaker with a note crossed out, speaker crossed out:
    // sounds on, music off, effects off.
    [[nodiscard]] static const eng::Sprite& Sound(int state);
    // The well: a dark glass pane with faint cell lines, `columns` x `rows`
    // cells of `cellPixels`.
    // A soft-edged glowing bar one row high and `columns` cells wide.
    [[nodiscard]] static eng::Sprite RowFlash(int columns, int cellPixels, float pixelsPerUnit);
    [[nodiscard]] static eng::Sprite Well(int columns, int rows, int cellPixels, float pixelsPerUnit);
};

}  // namespace scenes
