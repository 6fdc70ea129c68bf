#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace eng {

// The root of an interface layer: its node's subtree is laid out over the
// whole 1080 x 1920 logical screen (the canvas node's own transform is not
// used) and drawn above every world sprite. Canvases are drawn by ascending
// sortingOrder, ties in creation order. A canvas inside another canvas's
// subtree is a layer of its own: the outer canvas skips it.
class Canvas final : public Behaviour<Canvas> {
public:
    // Canvases of this order and above are drawn over the scene fade's cover:
    // layers that must stay on top of everything, such as a full-screen advert.
    static constexpr int OVER_FADE_ORDER = 1000;

    Canvas();
    Canvas(const Canvas& other);

    int sortingOrder = 0;

    [[nodiscard]] std::uint64_t CreationSerial() const { return serial_; }

private:
    std::uint64_t serial_;
};

}  // namespace eng
