/*
 * Checks what a held game sees: its clock stops, new presses are kept from it while the raw input
 * still shows them, and canvases of the over-fade order stay on top of the fade cover. The tests
 * drive the engine with explicit steps and input events, then read the clock, both inputs or the
 * built draw list.
 */
#include "TestFonts.h"
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Fader.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace {
using eng::InputEvent;
using eng::Key;

InputEvent KeyEvent(InputEvent::Type type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

class GameHoldTest : public EngineTest {};

TEST_F(GameHoldTest, GameTimeStandsStillAndTheLastScaleSetMeanwhileTakesOverAfterwards) {
    struct Case {
        const char* what;
        bool setDuringHold;
        float scaleDuringHold;
        float expectedAfter;
    };
    const Case cases[] = {
        {"nothing set: the scale from before", false, 0.f, 1.f},
        {"the game paused under the hold", true, 0.f, 0.f},
        {"a new scene set its own scale", true, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own engine, so neither the hold nor the time scale carries over to
        // the next one.
        eng::Engine fresh{vbtest::Fonts()};
        fresh.Step(kDt);
        fresh.HoldGame(true);
        if (c.setDuringHold) fresh.SetTimeScale(c.scaleDuringHold);
        // Exact equality is meant below: 30 steps under the hold may not add even a rounding error
        // to game time.
        const double heldAt = fresh.clock().time;
        for (int i = 0; i < 30; ++i) fresh.Step(kDt);
        EXPECT_EQ(fresh.clock().time, heldAt);
        EXPECT_EQ(fresh.clock().timeScale, 0.f);
        fresh.HoldGame(false);
        // The clock reports 0 during the hold whatever is set, so a scale set meanwhile has to be
        // remembered apart from it and applied here.
        EXPECT_FLOAT_EQ(fresh.clock().timeScale, c.expectedAfter);
        EXPECT_FLOAT_EQ(fresh.TimeScale(), c.expectedAfter);
    }
}

TEST_F(GameHoldTest, TheGameReadsNoPressesWhileHeldButReleasesStillReachIt) {
    // Left goes down before the hold, so the game has seen this press and must later get its
    // release.
    engine.Step(kDt, {KeyEvent(InputEvent::Type::KeyDown, Key::Left)});
    engine.HoldGame(true);
    EXPECT_FALSE(engine.input().GetKeyDown(Key::Left)) << "a press of the frame the hold began is not read twice";

    engine.Step(kDt, {KeyEvent(InputEvent::Type::KeyDown, Key::Escape)});
    EXPECT_FALSE(engine.input().GetKeyDown(Key::Escape));
    // The raw input still shows the press, which lets code outside the held game react to it.
    EXPECT_TRUE(engine.RawInput().GetKeyDown(Key::Escape));

    engine.Step(kDt, {KeyEvent(InputEvent::Type::KeyUp, Key::Left)});
    EXPECT_TRUE(engine.input().GetKeyUp(Key::Left)) << "a hold begun before must still end";

    InputEvent touch;
    touch.type = InputEvent::Type::TouchDown;
    engine.Step(kDt, {touch});
    EXPECT_EQ(engine.input().TouchCount(), 0);
    EXPECT_EQ(engine.RawInput().TouchCount(), 1);

    engine.HoldGame(false);
    engine.Step(kDt, {KeyEvent(InputEvent::Type::KeyDown, Key::P)});
    EXPECT_TRUE(engine.input().GetKeyDown(Key::P));
}

TEST_F(GameHoldTest, CanvasesFromTheOverFadeOrderAreDrawnAboveTheFadeCover) {
    auto canvasWithImage = [this](int order, float red) {
        eng::Node* canvas = engine.CreateNode("canvas");
        canvas->AddComponent<eng::Canvas>()->sortingOrder = order;
        engine.CreateNode("image", canvas)->AddComponent<eng::Image>()->color = {red, 0.f, 0.f, 1.f};
    };
    // The canvas that must be drawn last is created first, so creation order alone would give the
    // wrong result.
    canvasWithImage(eng::Canvas::OVER_FADE_ORDER, 0.3f);
    canvasWithImage(10, 0.1f);
    engine.RegisterScene("next", [](eng::Engine&) {});
    engine.fader().FadeTo("next", {0.5f, 0.f, 0.f, 1.f}, 5.f);
    // At speed 5 the cover is half way in after 0.1 s, so it is part of the draw list.
    engine.Step(0.1f);

    eng::DrawList list;
    eng::BuildDrawList(engine, list);
    std::vector<float> reds;
    for (const auto& item : list.items) reds.push_back(item.color.r);
    // Each item is known by its red value: the canvas of order 10, then the fade cover, then the
    // over-fade canvas.
    EXPECT_EQ(reds, (std::vector<float>{0.1f, 0.5f, 0.3f}));
}

}  // namespace
