// The rectangle stream of the level keeps clear of everything a player reads
// (the next-piece box, the score and rows labels, the pause button, the speed
// bar, the well), and stays in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/FlyingRects.h"

namespace {

// Screen bounds (logical pixels, bottom-left origin) of a world sprite.
eng::Rect SpriteScreenRect(eng::Engine& engine, const eng::SpriteRenderer& sprite) {
    const eng::Vec2 centre = sprite.node().WorldPosition();
    const eng::Vec2 scale = sprite.node().WorldScale();
    // The node's position is taken as the sprite's centre, so half the drawn size, scaled by the
    // node's world scale, reaches from it to each edge.
    const eng::Vec2 half{sprite.DrawnSize().x * scale.x * 0.5f, sprite.DrawnSize().y * scale.y * 0.5f};
    // Two opposite corners are converted, not the centre and a size, so whatever scale the camera
    // applies ends up in the width and height as well as in the position.
    const eng::Vec2 low = engine.camera().WorldToScreenPoint({centre.x - half.x, centre.y - half.y});
    const eng::Vec2 high = engine.camera().WorldToScreenPoint({centre.x + half.x, centre.y + half.y});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: with a =
    // {0, 0, 10, 10} and b = {10, 0, 5, 5}, the test b.x < a.x + a.w is 10 < 10 and fails.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(LevelTest, TheRectangleStreamRunsClearOfWhatThePlayerReads) {
    Record().tutorialShown = true;
    StartLevel();
    Seconds(3.f);
    std::vector<std::pair<std::string, eng::Rect>> read;
    for (const char* name : {"scoreText", "linesText", "buttonPause", "speedPanel"}) {
        const eng::Node* node = engine.FindByName(name);
        ASSERT_NE(node, nullptr) << name;
        eng::Rect rect;
        ASSERT_TRUE(eng::UiLayout::ScreenRect(*node, rect)) << name;
        read.emplace_back(name, rect);
    }
    // These two are world sprites, not UI nodes, so they need the camera conversion to land in the
    // same screen pixels as the rectangles of the loop above.
    for (const char* name : {"previewFrame", "well"}) {
        const eng::Node* node = engine.FindByName(name);
        ASSERT_NE(node, nullptr) << name;
        read.emplace_back(name, SpriteScreenRect(engine, *node->GetComponent<eng::SpriteRenderer>()));
    }

    const FlyingRects* stream = engine.FindComponent<FlyingRects>();
    ASSERT_NE(stream, nullptr);
    int shown = 0;
    for (const FlyingRect& entry : stream->flyingRects) {
        if (!entry.object || !entry.object->ActiveInHierarchy()) continue;
        const eng::Rect rect = SpriteScreenRect(engine, *entry.object->GetComponent<eng::SpriteRenderer>());
        // A rectangle partly in view counts: at x = -20 with a width of 30 its right edge is at
        // 10, so it is checked.
        const bool onScreen = rect.x + rect.w > 0.f && rect.x < eng::Camera::kScreenWidth;
        if (!onScreen) continue;
        ++shown;
        EXPECT_GT(rect.w, 8.f) << "too small to see";
        for (const auto& [name, area] : read)
            EXPECT_FALSE(Overlap(rect, area)) << "a rectangle at (" << rect.x << ", " << rect.y << ") runs through "
                                              << name << " (" << area.x << ", " << area.y << " " << area.w << " x "
                                              << area.h << ")";
    }
    // Without this count an empty or hidden stream would pass, since the overlap checks above
    // would not run at all.
    EXPECT_GT(shown, 60) << "the stream is still there";
}

}  // namespace
