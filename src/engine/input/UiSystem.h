#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Button;
class Canvas;
class Engine;
class Input;
class Node;

// Routes pointer input to interface buttons. A tap goes to the topmost raycast
// target under the pointer (canvases from the highest sortingOrder down, and
// inside one canvas the last drawn first): an image (unless its raycastTarget
// is off), a label whose raycastTarget is on, or a button node that has
// neither. The nearest enabled Button on that node or above it receives it; a
// target with no button above it blocks the tap, and so does a button that is
// not interactable. A click is a press and a release of the same pointer (the
// primary mouse button or one finger) on the same interactable button.
class UiSystem {
public:
    // Runs every frame right after the frame's input is folded in, before any
    // component's Update; clicks run their handlers from here.
    void ProcessInput(Engine& engine, const Input& input);

    // The interactable button a press at this screen point (logical pixels,
    // origin bottom left) would reach, or nullptr.
    [[nodiscard]] Button* ButtonAt(Engine& engine, Vec2 screenPoint);
    // The active, interactable buttons whose centre lies on the screen, in
    // drawing order.
    void VisibleButtons(Engine& engine, std::vector<Button*>& out);
    // The visible buttons that a tap at their centre reaches: none that a
    // shade or a popup covers.
    void ReachableButtons(Engine& engine, std::vector<Button*>& out);
    // The canvases on active nodes, enabled or not, in creation order. Kept
    // between calls while the engine's list of active components stays the
    // same, so a frame that asks for them several times looks once.
    [[nodiscard]] const std::vector<Canvas*>& ListedCanvases(const Engine& engine);
    // The first active, interactable button on a node of this name.
    [[nodiscard]] Button* FindButton(Engine& engine, std::string_view name);
    // The screen centre (bottom-left origin) of an interface node's rectangle.
    [[nodiscard]] static bool ScreenCentre(const Node& node, Vec2& out);

private:
    struct Press {
        int pointer = 0;  // MOUSE_POINTER or a finger id
        NodeId button;    // null: the press reached no button
        Vec2 at;          // where the pointer went down
    };
    // A release this close to its press is a tap on the pressed button even
    // if the button has moved away under the finger meanwhile (a popup that
    // is still sliding in); a pointer dragged further off is a cancel.
    static constexpr float TAP_SLOP = 24.f;
    static constexpr int MOUSE_POINTER = -1000000;

    void PointerDown(Engine& engine, int pointer, Vec2 at);
    void PointerUp(Engine& engine, int pointer, Vec2 at, bool cancelled);
    // The button that receives a tap here, interactable or not; null when the
    // tap hits nothing or a target with no button above it.
    [[nodiscard]] Button* Route(Engine& engine, Vec2 at);

    std::vector<Press> presses_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> listedCanvases_;
    std::uint64_t listedVersion_ = 0;
    bool listedKnown_ = false;
    std::vector<Button*> buttons_;
};

}  // namespace eng
