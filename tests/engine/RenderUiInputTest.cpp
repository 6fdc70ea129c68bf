/*
 * Checks which button a mouse or finger event reaches and when that makes a click. The fixture
 * builds canvases, boxes and buttons in top-left screen coordinates, and each button's listener
 * appends its name to one shared list. Tests feed events through engine.Step, one list of events
 * per frame, and then compare the names and their order. They cover stacking, blocking, clear
 * pixels, presses that slide, cancel or lose their button, the press tint, and the lookups that
 * scripts use.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/UiSystem.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Painter.h"
#include "engine/render/RectTransform.h"
#include "engine/render/TextureRegistry.h"

namespace {
using eng::InputEvent;
using eng::Vec2;
using T = InputEvent::Type;

class RenderUiInputTest : public EngineTest {
protected:
    // Names in the order the listeners fired. It is not cleared between taps, so a test that
    // starts a new count has to clear it.
    std::vector<std::string> clicks;

    eng::Node* MakeCanvas(int sortingOrder) {
        eng::Node* n = engine.CreateNode("canvas");
        n->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
        return n;
    }
    // A 200 x 200 box centred at (x, y) in top-left screen coordinates.
    eng::Node* Box(eng::Node* parent, const std::string& name, Vec2 topLeftCentre) {
        eng::Node* n = engine.CreateNode(name, parent);
        auto* rt = n->AddComponent<eng::RectTransform>();
        // With both anchors at the top-left corner the offset is measured from there, and as y
        // grows upward the distance down is negated below. A centre of (300, 300) gives a box from
        // 200 to 400 on both axes.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->sizeDelta = {200, 200};
        n->localPosition = {topLeftCentre.x, -topLeftCentre.y};
        return n;
    }
    // Without an image the button has no graphic of its own, which tests a different way of being
    // hit.
    eng::Button* MakeButton(eng::Node* parent, const std::string& name, Vec2 at, bool withImage = true) {
        eng::Node* n = Box(parent, name, at);
        if (withImage) n->AddComponent<eng::Image>();
        auto* b = n->AddComponent<eng::Button>();
        // The name is captured by copy because the parameter is gone by the time a click fires.
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    static InputEvent Ev(T type, Vec2 at, int finger = 0) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.fingerId = finger;
        return e;
    }
    void Frame(std::vector<InputEvent> events) { engine.Step(kDt, events); }
    // Press and release go in separate frames, like an ordinary tap; the same-frame case has its
    // own test entries.
    void Tap(Vec2 at) {
        Frame({Ev(T::MouseDown, at)});
        Frame({Ev(T::MouseUp, at)});
    }
};

TEST_F(RenderUiInputTest, TheTopmostTargetTakesTheTapAndAnImageAboveBlocksIt) {
    // "under" spans x 200 to 400 and "over" 250 to 450. A tap at 300 is on both and goes to the
    // later sibling, while one at 220 is on "under" alone.
    eng::Node* lower = MakeCanvas(0);
    MakeButton(lower, "under", {300, 300});
    MakeButton(lower, "over", {350, 300});  // later sibling: drawn above "under"
    Tap({300, 300});
    Tap({220, 300});  // only "under" is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));

    clicks.clear();
    eng::Node* art = Box(lower, "art", {220, 300});
    art->AddComponent<eng::Image>();
    Tap({220, 300});
    EXPECT_TRUE(clicks.empty()) << "an image drawn above the button blocks it";
    art->GetComponent<eng::Image>()->raycastTarget = false;
    Tap({220, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"})) << "a non-target image lets taps through";

    clicks.clear();
    eng::Node* text = Box(lower, "caption", {220, 300});
    text->AddComponent<eng::Label>()->text = "hello";
    Tap({220, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"})) << "labels are not targets by default";
    text->GetComponent<eng::Label>()->raycastTarget = true;
    // The list still holds the click from the tap before, so an unchanged single entry means this
    // tap was blocked.
    Tap({220, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"})) << "a target label blocks like an image";

    clicks.clear();
    // "shade" covers "over" completely, so the tap at 350 is swallowed by a canvas of higher order
    // and "popup" is the one name recorded.
    eng::Node* upper = MakeCanvas(5);
    Box(upper, "shade", {350, 300})->AddComponent<eng::Image>();
    MakeButton(upper, "popup", {900, 300});
    Tap({350, 300});
    Tap({900, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"popup"})) << "a canvas of higher order lies above, whatever its age";
}

TEST_F(RenderUiInputTest, TapsReachTheButtonAboveAChildTargetAndStopAtADisabledOne) {
    eng::Node* canvas = MakeCanvas(0);
    eng::Button* button = MakeButton(canvas, "button", {540, 960}, false);
    // The icon has no Button of its own, so the hit on its image must be passed up to the parent.
    eng::Node* icon = Box(&button->node(), "icon", {0, 0});
    icon->GetComponent<eng::RectTransform>()->Stretch();
    icon->AddComponent<eng::Image>();
    Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"button"})) << "the child image routes to its button";

    clicks.clear();
    MakeButton(canvas, "below", {540, 1300});
    // Made later at the same place, this button lies on top of "below" and still takes the hit
    // after it is switched off. ButtonAt then gives null rather than the button underneath.
    eng::Button* top = MakeButton(canvas, "disabled", {540, 1300});
    top->interactable = false;
    Tap({540, 1300});
    EXPECT_TRUE(clicks.empty()) << "a button that is not interactable still covers what lies below";
    EXPECT_EQ(engine.ui().ButtonAt(engine, eng::Input::FromTopLeft({540, 1300})), nullptr);

    clicks.clear();
    eng::Button* bare = MakeButton(canvas, "bare", {200, 1700}, false);
    Tap({200, 1700});
    EXPECT_EQ(clicks, (std::vector<std::string>{"bare"})) << "a button without graphics takes taps on its rectangle";
    // A zero scale leaves no area to hit; the count stays at the one click recorded before.
    bare->node().localScale = {0.f, 0.f};
    Tap({200, 1700});
    EXPECT_EQ(clicks.size(), 1u) << "a button scaled to nothing is not hit";
}

TEST_F(RenderUiInputTest, AlphaThresholdLetsTapsOnClearPixelsThrough) {
    eng::Node* canvas = MakeCanvas(0);
    MakeButton(canvas, "below", {540, 960});
    eng::Button* round = MakeButton(canvas, "round", {540, 960});
    const eng::TextureId disc = eng::TextureRegistry::Instance().Disc();
    auto* image = round->node().GetComponent<eng::Image>();
    image->sprite = eng::Sprite::FromTexture(disc);
    // Where the image's alpha is below this threshold the tap goes on to what lies underneath. The
    // second tap is 95 pixels left of and above the centre, about 134 away, so it is inside the
    // 200-pixel box but outside a disc of radius 100.
    image->alphaHitThreshold = 0.1f;
    Tap({540, 960});
    Tap({445, 865});  // the box's corner, outside the disc
    EXPECT_EQ(clicks, (std::vector<std::string>{"round", "below"}));
}

TEST_F(RenderUiInputTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    eng::Node* canvas = MakeCanvas(0);
    eng::Button* a = MakeButton(canvas, "a", {300, 500});
    MakeButton(canvas, "b", {800, 500});
    const Vec2 onA{300, 500}, onB{800, 500}, empty{540, 1500};

    struct Case {
        const char* what;
        // Each inner list is one engine step, and an empty one is a step without events while the
        // press is held.
        std::vector<std::vector<InputEvent>> frames;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"mouse press and release", {{Ev(T::MouseDown, onA)}, {}, {Ev(T::MouseUp, onA)}}, {"a"}},
        {"released on another button", {{Ev(T::MouseDown, onA)}, {Ev(T::MouseUp, onB)}}, {}},
        {"pressed on nothing", {{Ev(T::MouseDown, empty)}, {Ev(T::MouseUp, onA)}}, {}},
        {"slid off and back", {{Ev(T::MouseDown, onA)}, {Ev(T::MouseMove, onB)}, {Ev(T::MouseUp, onA)}}, {"a"}},
        {"down and up within one frame", {{Ev(T::MouseDown, onA), Ev(T::MouseUp, onA)}}, {"a"}},
        {"a finger", {{Ev(T::TouchDown, onB, 3)}, {Ev(T::TouchUp, onB, 3)}}, {"b"}},
        {"a finger within one frame", {{Ev(T::TouchDown, onB, 4), Ev(T::TouchUp, onB, 4)}}, {"b"}},
        {"a cancelled finger", {{Ev(T::TouchDown, onB, 5)}, {Ev(T::TouchCancel, onB, 5)}}, {}},
        {"two fingers on two buttons",
         {{Ev(T::TouchDown, onA, 1), Ev(T::TouchDown, onB, 2)}, {Ev(T::TouchUp, onB, 2)}, {Ev(T::TouchUp, onA, 1)}},
         {"b", "a"}},
        {"finger released on the other button", {{Ev(T::TouchDown, onA, 1)}, {Ev(T::TouchUp, onB, 1)}}, {}},
    };
    // All cases run on the same engine and buttons, so each one must end its press by a release or
    // a cancel, or it would leak into the next. With two fingers the names come in the order of
    // release, hence b before a.
    for (const Case& c : cases) {
        clicks.clear();
        for (const auto& events : c.frames) Frame(events);
        EXPECT_EQ(clicks, c.expected) << c.what;
    }

    clicks.clear();
    Frame({Ev(T::MouseDown, onA)});
    EXPECT_TRUE(a->IsPressed());
    a->node().SetActive(false);
    // The empty frame lets the engine run a step while the button is hidden. Showing it again
    // before the release proves that the press was dropped then, and not merely ignored because
    // the button was still hidden.
    Frame({});
    a->node().SetActive(true);
    Frame({Ev(T::MouseUp, onA)});
    EXPECT_TRUE(clicks.empty()) << "a button hidden during the press does not fire";
    EXPECT_FALSE(a->IsPressed());

    Frame({Ev(T::MouseDown, onA)});
    // No frame runs between this change and the release, so the flag has to count at the release
    // itself and not only at the press.
    a->interactable = false;
    Frame({Ev(T::MouseUp, onA)});
    EXPECT_TRUE(clicks.empty()) << "made non-interactable during the press";
}

TEST_F(RenderUiInputTest, PressTintsTheTargetImageWithoutTouchingItsColour) {
    eng::Node* canvas = MakeCanvas(0);
    eng::Button* b = MakeButton(canvas, "b", {300, 500});
    auto* image = b->node().GetComponent<eng::Image>();
    // A colour unlike the button's tints, with its own alpha, shows that the press changes Tint()
    // and leaves the image's colour as it was set.
    image->color = eng::Color{1.f, 0.f, 0.f, 0.5f};
    Frame({Ev(T::MouseDown, {300, 500})});
    EXPECT_EQ(image->Tint(), b->pressedColor);
    EXPECT_EQ(image->color, (eng::Color{1.f, 0.f, 0.f, 0.5f}));
    Frame({Ev(T::MouseUp, {300, 500})});
    EXPECT_EQ(image->Tint(), b->normalColor);
}

TEST_F(RenderUiInputTest, VisibleButtonsAndCentresForScripts) {
    eng::Node* canvas = MakeCanvas(0);
    MakeButton(canvas, "shown", {100, 100});
    // This box spans x 1400 to 1600, wholly right of the 1080-pixel screen. The next two fail for
    // other reasons, one not interactable and one inactive, so a single button remains.
    MakeButton(canvas, "off screen", {1500, 100});
    MakeButton(canvas, "not interactable", {300, 100})->interactable = false;
    MakeButton(canvas, "hidden", {500, 100})->node().SetActive(false);
    std::vector<eng::Button*> buttons;
    engine.ui().VisibleButtons(engine, buttons);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->node().Name(), "shown");

    // The lookup by name skips the same hidden and non-interactable buttons, giving null for them
    // although nodes with those names exist.
    eng::Button* found = engine.ui().FindButton(engine, "shown");
    ASSERT_NE(found, nullptr);
    Vec2 centre;
    ASSERT_TRUE(eng::UiSystem::ScreenCentre(found->node(), centre));
    // Centres are reported from the bottom left, so 100 pixels below the top of a 1920-pixel
    // screen reads as y 1820.
    EXPECT_EQ(centre, eng::Input::FromTopLeft({100, 100}));
    EXPECT_EQ(engine.ui().FindButton(engine, "hidden"), nullptr);
    EXPECT_EQ(engine.ui().FindButton(engine, "not interactable"), nullptr);
}
}  // namespace
