/*
 * Builds the tutorial popup in a real engine and advances it in fixed frames of 1/60 s, checking
 * its position, its shade and its visibility at chosen moments. SetUp loads a scene whose builder
 * fills in the popup pointer, and the canvas and shade pointers are taken from it afterwards. The
 * tests then call Show or Hide, let time pass with Seconds, and compare the result with the
 * popup's own resting and top positions. The closed counter links the popup's callback to the
 * assertions.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/UiLayout.h"
#include "engine/core/EventManager.h"
#include "localization/Translator.h"
#include "progress/SaveManager.h"
#include "app/AppContext.h"
#include "progress/TempFolder.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/LevelParts.h"
#include "ui/TutorialPopup.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr float kScreenTop = 1920.f;

// The tutorial popup as the level scene builds it. The game is paused
// throughout: the popup moves on real time.
class TutorialPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the scene loads, because the scene's builder reads the stored language,
        // and one test compares the English texts.
        SaveManager<VitrellBlocksSave>::Instance().model.languageId = 0;  // English
        engine.RegisterScene("Tutorial", [this](eng::Engine& e) {
            Translator::Instance()->LoadStoredLanguage();
            popup = scenes::LevelParts::BuildTutorialPopup(e);
        });
        engine.LoadSceneNow("Tutorial");
        engine.SetTimeScale(0.f);
        // Thirty frames pass before a test starts, so the first check of the hidden state covers a
        // popup that has stayed hidden, not merely one that has just been built.
        Seconds(0.5f);
        canvas = popup->canvas.Get();
        shade = popup->shadeScreen.Get();
    }
    void Seconds(float s) {
        // The added half rounds to the nearest frame, so a quotient just under 6 still gives 6
        // frames. 0.1 s is 6 frames, and 0.12 s is 7.2, which becomes 7.
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine.Step(kDt);
    }
    [[nodiscard]] eng::Rect ScreenRect() const {
        eng::Rect r;
        EXPECT_TRUE(eng::UiLayout::ScreenRect(popup->node(), r));
        return r;
    }
    [[nodiscard]] bool AllShown() const {
        return canvas->ActiveSelf() && popup->node().ActiveSelf() && shade->node().ActiveSelf();
    }
    // Not the opposite of AllShown: if only some of the three nodes are active, both return false,
    // so a half-finished change fails either check.
    [[nodiscard]] bool AllHidden() const {
        return !canvas->ActiveSelf() && !popup->node().ActiveSelf() && !shade->node().ActiveSelf();
    }
    // The counter adds up over repeated calls within a test, so later expectations on closed are
    // totals.
    void Show() {
        popup->Show([this] { ++closed; });
    }

    // The order of these members matters: the context takes the engine and the folder's path, so
    // it is built after them and destroyed before them.
    TempFolder folder;
    eng::Engine engine{vbtest::Fonts()};
    AppContext context{engine, folder.Path()};
    TutorialPopup* popup = nullptr;
    eng::Node* canvas = nullptr;
    eng::Image* shade = nullptr;
    int closed = 0;
};

TEST_F(TutorialPopupTest, RestsHiddenAndDropsInFromAboveTheTopEdge) {
    EXPECT_TRUE(AllHidden());
    Show();
    EXPECT_TRUE(AllShown());
    EXPECT_NEAR(ScreenRect().y, kScreenTop, 0.5f);  // its lower edge on the canvas's top edge
    EXPECT_FLOAT_EQ(shade->color.a, 0.f);

    Seconds(0.1f);  // the delay
    EXPECT_NEAR(ScreenRect().y, kScreenTop, 0.5f);
    Seconds(0.3f);  // 0.4 s: the shade is in
    EXPECT_NEAR(shade->color.a, TutorialPopup::SHADE_ALPHA, 1e-3f);
    Seconds(0.1f);  // 0.5 s: the popup rests where the scene put it
    EXPECT_NEAR(popup->node().localPosition.y, popup->popupOrigin.y, 1e-3f);
    // Height 0 in the popup's local space is the middle of the canvas, 1920 * 0.5 = 960 on the
    // screen.
    EXPECT_NEAR(popup->popupOrigin.y, 0.f, 1e-3f);
    EXPECT_NEAR(ScreenRect().Center().y, kScreenTop * 0.5f, 0.5f);
    EXPECT_EQ(closed, 0);
}

TEST_F(TutorialPopupTest, ShowsTheRulesAndTheStartButtonInTheCurrentLanguage) {
    Show();
    Seconds(0.6f);
    // A node that is not found gives a text that matches no expectation, so the check fails with a
    // readable message.
    const auto text = [this](const char* name) {
        eng::Node* node = engine.FindByName(name);
        return node ? node->GetComponent<eng::Label>()->text : std::string("(missing)");
    };
    EXPECT_EQ(text("tutorial_TUTOR_BUILD_LINES"), "Fill rows of blocks!");
    EXPECT_EQ(text("tutorial_TUTOR_ONE_LINE"), "Clear 1 row to speed up");
    EXPECT_EQ(text("tutorial_TUTOR_TWO_LINES"), "Clear 2-4 rows to slowdown");
    EXPECT_EQ(text("buttonTutorialStartText"), "START");
}

TEST_F(TutorialPopupTest, StartRunsTheCallbackAtOnceAndThePopupIsGoneAfterItsSlide) {
    Show();
    Seconds(0.6f);
    eng::Node* start = engine.FindByName("buttonTutorialStart");
    ASSERT_NE(start, nullptr);
    start->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(AllShown());  // still sliding away
    Seconds(0.1f);
    EXPECT_TRUE(AllShown());
    EXPECT_GT(popup->node().localPosition.y, popup->popupOrigin.y);
    // With the 6 frames before, this makes 13 frames after the click, enough for the slide to end.
    Seconds(0.12f);
    EXPECT_TRUE(AllHidden());
    // Closing switches the shade off without fading it; its alpha returns to 0 at the next Show.
    EXPECT_FLOAT_EQ(shade->color.a, TutorialPopup::SHADE_ALPHA);
    EXPECT_NEAR(popup->node().localPosition.y, popup->popupTopPosition.y, 1e-3f);
    EXPECT_EQ(closed, 1);
}

TEST_F(TutorialPopupTest, ShowsAgainAfterItWasClosed) {
    Show();
    Seconds(0.6f);
    popup->StartHandler();
    Seconds(0.3f);
    int second = 0;
    popup->Show([&second] { ++second; });
    Seconds(0.6f);
    EXPECT_TRUE(AllShown());
    EXPECT_NEAR(popup->node().localPosition.y, popup->popupOrigin.y, 1e-3f);
    popup->StartHandler();
    // Each callback ran once: the second Show replaced the first callback instead of adding to it.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TutorialPopupTest, ANewShowOrHideTakesOverFromTheOneRunning) {
    // Hidden during the drop: the drop does not bring it back.
    Show();
    Seconds(0.2f);
    popup->Hide();
    // Runs past 0.5 s, when the interrupted drop would have reached its resting place.
    Seconds(0.6f);
    EXPECT_TRUE(AllHidden());
    EXPECT_NEAR(popup->node().localPosition.y, popup->popupTopPosition.y, 1e-3f);

    // Shown again while it slides away: the slide's end does not hide it.
    Show();
    Seconds(0.6f);
    popup->Hide();
    Seconds(0.1f);
    Show();
    Seconds(0.6f);
    EXPECT_TRUE(AllShown());
    EXPECT_NEAR(popup->node().localPosition.y, popup->popupOrigin.y, 1e-3f);
    EXPECT_NEAR(shade->color.a, TutorialPopup::SHADE_ALPHA, 1e-3f);
}

TEST_F(TutorialPopupTest, ATapOnTheStartButtonWhileThePopupSlidesInStartsPlay) {
    Show();
    Seconds(0.2f);  // mid-slide: the button moves under the finger between press and release
    eng::Node* start = engine.FindByName("buttonTutorialStart");
    eng::Vec2 centre;
    ASSERT_TRUE(eng::UiLayout::ScreenCentre(*start, centre));
    eng::InputEvent down;
    down.type = eng::InputEvent::Type::TouchDown;
    // Screen positions count up from the bottom and input positions down from the top, so a centre
    // at 1500 is touched at 420.
    down.position = {centre.x, kScreenTop - centre.y};
    eng::InputEvent up = down;
    up.type = eng::InputEvent::Type::TouchUp;
    engine.Step(kDt, {down});
    eng::Vec2 moved;
    ASSERT_TRUE(eng::UiLayout::ScreenCentre(*start, moved));
    ASSERT_GT(centre.y - moved.y, 75.f) << "the button moved off the finger between press and release";
    engine.Step(kDt, {up});
    EXPECT_EQ(closed, 1);

    // A finger dragged well off the button is still no tap.
    Seconds(0.5f);
    Show();
    Seconds(0.6f);
    ASSERT_TRUE(eng::UiLayout::ScreenCentre(*start, centre));
    down.position = {centre.x, kScreenTop - centre.y};
    // Input y grows downwards, so the finger is released 200 units below the button's centre.
    up.position = down.position + eng::Vec2{0.f, 200.f};
    engine.Step(kDt, {down});
    engine.Step(kDt, {up});
    EXPECT_EQ(closed, 1);
}

}  // namespace
