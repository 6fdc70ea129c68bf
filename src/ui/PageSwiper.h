#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Sits on a ScrollSnap's object and writes a debug line while its pages are
// dragged: "Currently dragging " and the content's anchored position.
class PageSwiper : public eng::Behaviour<PageSwiper> {
public:
    // "(x, y)" with one decimal each.
    [[nodiscard]] static std::string FormatPosition(eng::Vec2 position);

protected:
    void Start() override;
};
