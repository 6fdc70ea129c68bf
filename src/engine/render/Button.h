#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Image;

// A tappable interface element. A click is a press and a release of the same
// pointer on this button (see UiSystem); it runs every onClick handler in
// order. A button takes taps through the raycast targets on its node and below
// it (its image, a label marked as a target); a button node with neither an
// image nor a label takes them on its own rectangle. Its target graphic (its
// own image unless targetGraphic names another node) is tinted while pressed
// and while not interactable.
class Button final : public Behaviour<Button> {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    Ref<Node> targetGraphic;
    bool tint = true;
    Color normalColor = Color::White;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor = Color::White;

    void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
    void RemoveAllListeners() { onClick.clear(); }
    // Runs the handlers as a click would. They may change the list, disable
    // the button or load a scene; the handlers of this click still all run.
    void Click();
    [[nodiscard]] bool IsPressed() const { return pressedBy_ > 0; }
    [[nodiscard]] Image* TargetImage() const;

protected:
    void Update() override;
    void OnDisable() override;
    // A copy starts unpressed.
    void OnCloned(const CloneMap& map) override;

private:
    friend class UiSystem;
    void ApplyTint() const;
    int pressedBy_ = 0;  // pointers held down on this button
};

}  // namespace eng
