/*
 * Turns mouse and touch input into button clicks by hit-testing the interface tree. Route tries
 * the canvases from the last in sorted order to the first and stops at the first one with a target
 * under the point; ButtonAt, PointerUp and ReachableButtons rest on it. presses_ links a pointer's
 * down to its up by node id, and a press on a button is also counted in that button's pressedBy_.
 * canvases_ and buttons_ are scratch lists refilled on use.
 */
#include "engine/input/UiSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiTree.h"

namespace eng {
namespace {
// Remembers the last raycast target under the point; the walk runs in drawing
// order, so the last one found is the topmost.
class HitFinder final : public UiTree::Visitor {
public:
    explicit HitFinder(Vec2 at) : at_(at) {}
    Node* hit = nullptr;

    void Visit(Node& node, const UiFrame& frame) override {
        Vec2 local;
        if (!frame.ContainsScreenPoint(at_, &local)) return;  // every target lies inside its node's rectangle
        // An image or label counts as a graphic even when it is disabled or takes no raycasts. A
        // button on the same node then does not make the node a target by itself, so turning off
        // the image's raycastTarget lets taps through to what lies behind.
        bool hasGraphic = false;
        bool hits = false;
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* c = node.ComponentAt(i);
            if (auto* image = ComponentAs<Image>(c)) {
                hasGraphic = true;
                if (image->raycastTarget && image->IsActiveAndEnabled() && image->Hits(frame, local)) hits = true;
            } else if (auto* label = ComponentAs<Label>(c)) {
                hasGraphic = true;
                if (label->raycastTarget && label->IsActiveAndEnabled()) hits = true;
            }
        }
        if (!hasGraphic)
            if (auto* button = node.GetComponent<Button>(); button && button->IsActiveAndEnabled()) hits = true;
        if (hits) hit = &node;
    }

private:
    Vec2 at_;
};

class ButtonCollector final : public UiTree::Visitor {
public:
    explicit ButtonCollector(std::vector<Button*>& out) : out_(out) {}
    void Visit(Node& node, const UiFrame& frame) override {
        auto* button = node.GetComponent<Button>();
        if (!button || !button->IsActiveAndEnabled() || !button->interactable) return;
        // Only the centre is tested: a button centred at x = -1 is left out although part of it
        // may show.
        const Vec2 c = frame.ScreenCentre();
        if (c.x >= 0.f && c.x <= Camera::kScreenWidth && c.y >= 0.f && c.y <= Camera::kScreenHeight)
            out_.push_back(button);
    }

private:
    std::vector<Button*>& out_;
};
}  // namespace

Button* UiSystem::Route(Engine& engine, Vec2 at) {
    UiTree::SortedCanvases(engine, canvases_);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        HitFinder finder(at);
        UiTree::Walk(**it, finder);
        if (!finder.hit) continue;
        // The climb ends at the canvas's own node, after that node has been tried, so a button
        // further up is not reached. A disabled button is passed over for the next one above it.
        for (Node* n = finder.hit; n; n = n->Parent()) {
            if (auto* button = n->GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
            if (n == &(*it)->node()) break;
        }
        return nullptr;  // a raycast target with no button above it blocks the tap
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(Engine& engine, Vec2 screenPoint) {
    Button* button = Route(engine, screenPoint);
    return button && button->interactable ? button : nullptr;
}

void UiSystem::PointerDown(Engine& engine, int pointer, Vec2 at) {
    std::erase_if(presses_, [pointer](const Press& p) { return p.pointer == pointer; });
    Button* button = ButtonAt(engine, at);
    // A press that hit nothing is recorded too. Otherwise ProcessInput would take the finger's end
    // for an unseen tap and press whatever lies where it lifts.
    presses_.push_back({pointer, button ? button->nodeId() : NodeId{}, at});
    if (button) ++button->pressedBy_;
}

void UiSystem::PointerUp(Engine& engine, int pointer, Vec2 at, bool cancelled) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [pointer](const Press& p) { return p.pointer == pointer; });
    if (it == presses_.end()) return;
    const NodeId pressedId = it->button;
    const Vec2 downAt = it->at;
    presses_.erase(it);
    // Looked up again by id because the node may have gone since the press.
    Node* node = engine.Find(pressedId);
    Button* pressed = node ? node->GetComponent<Button>() : nullptr;
    if (!pressed) return;
    // Hiding a button drops the presses on it (OnDisable clears the count).
    const bool stillHeld = pressed->pressedBy_ > 0;
    pressed->pressedBy_ = std::max(0, pressed->pressedBy_ - 1);
    if (!stillHeld || cancelled || !pressed->IsActiveAndEnabled() || !pressed->interactable) return;
    const Vec2 travel = at - downAt;
    // A travel of (10, 20) gives 500, within 24 squared = 576, and clicks without a new hit test;
    // (20, 20) gives 800, so the release must still land on the pressed button.
    const bool tapped = travel.x * travel.x + travel.y * travel.y <= TAP_SLOP * TAP_SLOP;
    if (tapped || Route(engine, at) == pressed) pressed->Click();
}

void UiSystem::ProcessInput(Engine& engine, const Input& input) {
    if (input.GetMouseButtonDown()) PointerDown(engine, MOUSE_POINTER, input.MousePosition());
    // Down is handled before up, so a press and release within one frame still click.
    if (input.GetMouseButtonUp()) PointerUp(engine, MOUSE_POINTER, input.MousePosition(), false);
    for (const Touch& touch : input.Touches()) {
        switch (touch.phase) {
        case TouchPhase::Began: PointerDown(engine, touch.fingerId, touch.position); break;
        case TouchPhase::Ended: {
            // A finger that went down and up within one frame shows only its end.
            const bool known = std::any_of(presses_.begin(), presses_.end(),
                                           [&touch](const Press& p) { return p.pointer == touch.fingerId; });
            // Pressing at the end point makes the travel zero, so the release counts as a tap.
            if (!known) PointerDown(engine, touch.fingerId, touch.position);
            PointerUp(engine, touch.fingerId, touch.position, false);
            break;
        }
        case TouchPhase::Cancelled: PointerUp(engine, touch.fingerId, touch.position, true); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: break;
        }
    }
}

void UiSystem::VisibleButtons(Engine& engine, std::vector<Button*>& out) {
    out.clear();
    UiTree::SortedCanvases(engine, canvases_);
    ButtonCollector collector(out);
    for (Canvas* canvas : canvases_) UiTree::Walk(*canvas, collector);
}

void UiSystem::ReachableButtons(Engine& engine, std::vector<Button*>& out) {
    VisibleButtons(engine, out);
    std::erase_if(out, [this, &engine](Button* button) {
        Vec2 centre;
        return !UiLayout::ScreenCentre(button->node(), centre) || ButtonAt(engine, centre) != button;
    });
}

const std::vector<Canvas*>& UiSystem::ListedCanvases(const Engine& engine) {
    // listedVersion_ starts at 0, which could equal the engine's version, so the flag is what
    // forces the first search. Callers get a reference to the member, whose contents change at the
    // next refill.
    if (!listedKnown_ || listedVersion_ != engine.ActiveVersion()) {
        listedCanvases_.clear();
        engine.FindListedComponents<Canvas>(listedCanvases_, false);
        listedVersion_ = engine.ActiveVersion();
        listedKnown_ = true;
    }
    return listedCanvases_;
}

Button* UiSystem::FindButton(Engine& engine, std::string_view name) {
    buttons_.clear();
    engine.FindComponents<Button>(buttons_);
    for (Button* button : buttons_)
        if (button->interactable && button->node().Name() == name) return button;
    return nullptr;
}

bool UiSystem::ScreenCentre(const Node& node, Vec2& out) { return UiLayout::ScreenCentre(node, out); }

}  // namespace eng
