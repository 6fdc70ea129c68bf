#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"

namespace eng {

class SoftRenderer;

// A frame the CPU renderer draws into memory of its own, for a backend that
// copies it out to a screen. A translucent cover over the whole screen on top
// of the list (a scene's fade) is not drawn: it is laid on as rows are copied
// out. The frame under it changes little and its pixels are kept whole, so a
// fade redraws only what moves under it and passes every pixel once, not
// every layer of it.
class CoveredFrame {
public:
    // Draws `list`, its cover taken off the top, at this size (a new size is
    // drawn whole). The boxes to copy out: the whole frame when the cover
    // came, went or changed, none when nothing did.
    const std::vector<PixelBox>& Draw(SoftRenderer& renderer, DrawList& list, int width, int height, bool whole);
    // `count` pixels of row `y` from column `x` as they go out: the frame's
    // own when no cover lies on them, else `scratch`, filled with them.
    [[nodiscard]] const std::uint32_t* Row(int x, int y, int count, std::uint32_t* scratch) const;

private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0;
    bool covered_ = false;
    std::uint32_t cover_ = 0;
    PixelBox screen_;
    std::vector<PixelBox> all_;
};

}  // namespace eng
