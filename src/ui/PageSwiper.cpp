#include "ui/PageSwiper.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "ui/ScrollSnap.h"

std::string PageSwiper::FormatPosition(eng::Vec2 position) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(position.x), static_cast<double>(position.y));
    return text;
}

void PageSwiper::Start() {
    ScrollSnap* scroll = node().GetComponent<ScrollSnap>();
    if (!scroll) return;
    // The handler lives in the control on the same object, so it never outlasts this component's node.
    scroll->onDrag.push_back(
        [](eng::Vec2 position) { eng::Log::Info("Currently dragging " + FormatPosition(position)); });
}
