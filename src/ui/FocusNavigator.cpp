/*
 * Keeps a keyboard and controller focus over the buttons the interface reports as reachable. On
 * each enabled frame Update gathers them, drops the named exceptions and those still moving,
 * forgets a focus that is no longer in the list, and only then reads the direction, activate and
 * cancel keys; PlaceRing shows the outcome last. The state is split in two: focused_ remembers a
 * button, showing_ says whether the ring is out, and Focused needs both. A tap clears only
 * showing_, after which the next direction key starts from the default button again.
 */
#include "ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/UiSystem.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Paint.h"
#include "engine/render/Painter.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/render/UiLayout.h"
#include "ui/DefaultButton.h"
#include "ui/VolumeSlider.h"

namespace {
using eng::Key;
using eng::PadButton;

// The output is meaningful only when this returns true; a null button gives false.
bool Centre(const eng::Button* button, eng::Vec2& out) {
    return button && eng::UiLayout::ScreenCentre(button->node(), out);
}

// W A S D move the focus as the arrows do, whatever the round's keys are.
bool Pressed(const eng::Input& in, Key arrow, Key letter, PadButton pad) {
    return in.GetKeyDown(arrow) || in.GetKeyDown(letter) || in.GetPadDown(pad);
}
}  // namespace

eng::Sprite FocusNavigator::FrameSprite(eng::Color colour) {
    constexpr int kSide = 96;
    // The border has to cover the rounded corners, which end 36 units in at most, so that slicing
    // leaves them unstretched. Of the 96 units, the middle 96 - 2 * 40 = 16 stretch.
    constexpr float kBorder = 40.f;
    const eng::TextureId id = eng::Texture::Create(kSide, kSide);
    eng::Painter p(*eng::Texture::Get(id));
    p.Clear(eng::Color::Clear);
    p.StrokeRoundedRect({2.f, 2.f, kSide - 4.f, kSide - 4.f}, 34.f, 9.f, eng::Paint::Solid(colour));
    p.StrokeRoundedRect({0.f, 0.f, kSide, kSide}, 36.f, 2.f, eng::Paint::Solid(eng::Color{0.f, 0.f, 0.f, 0.45f}));
    eng::Sprite sprite = eng::Sprite::FromTexture(id);
    sprite.border = {kBorder, kBorder, kBorder, kBorder};
    return sprite;
}

void FocusNavigator::Awake() {
    eng::Engine& engine = node().engine();
    eng::Node* canvas = engine.CreateNode("focusCanvas");
    canvas->AddComponent<eng::Canvas>()->sortingOrder = RING_SORTING_ORDER;
    eng::Node* ringNode = canvas->CreateChild("focusRing");
    auto* rect = ringNode->AddComponent<eng::RectTransform>();
    // Both anchors sit at one point, so the size PlaceRing writes to sizeDelta is the ring's own
    // and does not add to the canvas's.
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    auto* image = ringNode->AddComponent<eng::Image>();
    // One texture for the run: scenes come and go, the ring stays the same.
    static const eng::Sprite ringSprite = FrameSprite(eng::Color{1.f, 0.86f, 0.35f, 1.f});
    image->sprite = ringSprite;
    image->type = eng::ImageType::Sliced;
    image->sliceScale = 0.5f;
    // The ring lies above the buttons and must not catch the taps meant for them.
    image->raycastTarget = false;
    ringNode->SetActive(false);
    ringCanvas_ = canvas;
    ring_ = image;
}

eng::Button* FocusNavigator::Focused() const { return showing_ ? focused_.Get() : nullptr; }

bool FocusNavigator::ActivateFocused(eng::Engine& engine) {
    if (FocusNavigator* navigator = engine.FindComponent<FocusNavigator>()) {
        // A focused button that has been disabled or hidden since is not clicked; the call falls
        // through to the default button.
        if (eng::Button* button = navigator->Focused();
            button && button->interactable && button->IsActiveAndEnabled()) {
            button->Click();
            return true;
        }
    }
    return DefaultButton::ClickFirst(engine);
}

void FocusNavigator::Update() {
    eng::Engine& engine = node().engine();
    const eng::Input& in = engine.input();
    // A pointer puts the keys' focus away; the tap itself is the interface's.
    if (in.GetMouseButtonDown() || in.TouchCount() > 0) showing_ = false;
    const bool enabled = !enabledWhen || enabledWhen();
    if (!enabled) showing_ = false;

    if (enabled) {
        engine.ui().ReachableButtons(engine, reachable_);
        std::erase_if(reachable_, [this](const eng::Button* b) {
            return std::find(unfocusable.begin(), unfocusable.end(), b->node().Name()) != unfocusable.end();
        });
        // This comes before the focus check below, so a focused button that starts to slide loses
        // the focus as well.
        DropMoving(reachable_);
        eng::Button* current = focused_.Get();
        if (current && std::find(reachable_.begin(), reachable_.end(), current) == reachable_.end()) {
            focused_.Reset();
        }
        // One direction counts per frame, tried as left, right, up, down, so dx and dy are never
        // both set. Up is +1 because y grows upwards in the centres that Move compares.
        int dx = 0, dy = 0;
        if (Pressed(in, Key::Left, Key::A, PadButton::DpadLeft))
            dx = -1;
        else if (Pressed(in, Key::Right, Key::D, PadButton::DpadRight))
            dx = 1;
        else if (Pressed(in, Key::Up, Key::W, PadButton::DpadUp))
            dy = 1;
        else if (Pressed(in, Key::Down, Key::S, PadButton::DpadDown))
            dy = -1;
        // A slider under the ring takes the sideways steps itself.
        eng::Button* onRing = Focused();
        VolumeSlider* slider = onRing ? onRing->node().GetComponent<VolumeSlider>() : nullptr;
        // Only sideways steps go to the slider; up and down still move the focus off it.
        if (slider && dx != 0) slider->Step(dx);
        else if (dx != 0 || dy != 0) Move(dx, dy, reachable_);

        // Activation follows the move, so an arrow and Return pressed in the same frame click the
        // newly focused button.
        if (activateKeys &&
            (in.GetKeyDown(Key::Return) || in.GetPadDown(PadButton::A) || in.GetPadDown(PadButton::Start)))
            ActivateFocused(engine);
        else if (in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::Back) || in.GetPadDown(PadButton::B))
            Cancel(reachable_);
    }
    // Placed outside the enabled branch so that a ring just put away disappears in this same
    // frame.
    PlaceRing();
}

eng::Button* FocusNavigator::DefaultOnScreen() {
    defaults_.clear();
    node().engine().FindComponents(defaults_);
    for (const DefaultButton* mark : defaults_)
        if (eng::Button* b = mark->node().GetComponent<eng::Button>(); b && b->interactable && b->IsActiveAndEnabled())
            return b;
    return nullptr;
}

// Keeps the buttons whose centre is known both now and from the last call, and which moved no more
// than SETTLED_STEP between the two. A button seen for the first time has no earlier centre and is
// dropped for that frame. Call it once a frame: a second call would compare the frame with itself
// and take moving buttons for settled ones.
void FocusNavigator::DropMoving(std::vector<eng::Button*>& buttons) {
    // Last frame's centres, to tell a button at rest from one sliding in.
    previous_.swap(centres_);
    centres_.clear();
    for (eng::Button* b : buttons) {
        eng::Vec2 at;
        if (Centre(b, at)) centres_.push_back({b->nodeId(), at});
    }
    std::erase_if(buttons, [this](const eng::Button* b) {
        eng::Vec2 now, before;
        bool hasNow = false, hasBefore = false;
        for (const auto& [id, at] : centres_)
            if (id == b->nodeId()) hasNow = true, now = at;
        for (const auto& [id, at] : previous_)
            if (id == b->nodeId()) hasBefore = true, before = at;
        if (!hasNow || !hasBefore) return true;
        const eng::Vec2 step = now - before;
        // Squares are compared to spare the root: a step of (1, 1) gives 2, within 4, and the
        // button stays; (2, 1) gives 5 and it goes.
        return step.x * step.x + step.y * step.y > SETTLED_STEP * SETTLED_STEP;
    });
}

void FocusNavigator::Move(int dx, int dy, const std::vector<eng::Button*>& reachable) {
    if (reachable.empty()) return;
    eng::Button* current = focused_.Get();
    if (!showing_ || !current) {
        // The first press only shows where the focus is: on the screen's
        // default button, once that has come to rest.
        eng::Button* start = reachable.front();
        if (eng::Button* preferred = DefaultOnScreen()) {
            if (std::find(reachable.begin(), reachable.end(), preferred) == reachable.end()) return;
            start = preferred;
        }
        focused_ = start;
        showing_ = true;
        return;
    }
    eng::Vec2 from;
    if (!Centre(current, from)) return;
    eng::Button* best = nullptr;
    float bestScore = 0.f;
    for (eng::Button* b : reachable) {
        eng::Vec2 at;
        if (b == current || !Centre(b, at)) continue;
        // along is the distance in the pressed direction, across the distance to the side.
        // Pressing right from (100, 100), a button at (200, 100) scores 100 + 2 * 0 = 100, while
        // one at (150, 160) scores 50 + 2 * 60 = 170, so the first wins though its along is
        // larger.
        const float along = (at.x - from.x) * static_cast<float>(dx) + (at.y - from.y) * static_cast<float>(dy);
        const float across =
            std::fabs((at.x - from.x) * static_cast<float>(dy) - (at.y - from.y) * static_cast<float>(dx));
        // Buttons behind the current one, or level with it to within a unit, are no candidates; if
        // none is left the focus stays put.
        if (along <= 1.f) continue;
        // Straight ahead beats nearer but far to the side.
        const float score = along + 2.f * across;
        // The strict comparison lets the earlier button in the list win a tie.
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) focused_ = best;
}

bool FocusNavigator::Cancel(const std::vector<eng::Button*>& reachable) {
    // The names form the outer loop, so their order decides: buttonClose is clicked before
    // buttonBack even if buttonBack comes first among the reachable buttons.
    for (const std::string& name : cancelButtons)
        for (eng::Button* b : reachable)
            if (b->node().Name() == name) {
                b->Click();
                return true;
            }
    return false;
}

void FocusNavigator::PlaceRing() {
    eng::Image* ring = ring_.Get();
    if (!ring) return;
    eng::Rect rect;
    eng::Button* button = Focused();
    const bool visible = button && eng::UiLayout::ScreenRect(button->node(), rect);
    if (ring->node().ActiveSelf() != visible) ring->node().SetActive(visible);
    if (!visible) return;
    // The ring is centred on the button and larger by the margin on each side: a 200 by 80 button
    // gets a ring of 228 by 108.
    ring->node().localPosition = {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    ring->node().GetComponent<eng::RectTransform>()->sizeDelta = {rect.w + 2.f * RING_MARGIN,
                                                                  rect.h + 2.f * RING_MARGIN};
}
