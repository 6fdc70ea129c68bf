/*
 * Writes a tint to the target image on every update, chosen from the press count and the
 * interactable flag, and runs the click handlers.
 */
#include "engine/render/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"

namespace eng {

void Button::Click() {
    // The loop walks a copy, since a handler that edits onClick would invalidate its iterators.
    const std::vector<std::function<void()>> handlers = onClick;
    for (const auto& handler : handlers)
        if (handler) handler();
}

Image* Button::TargetImage() const {
    // A set target that no longer resolves gives null, not the button's own image.
    if (targetGraphic.Id()) {
        Node* target = targetGraphic.Get();
        return target ? target->GetComponent<Image>() : nullptr;
    }
    return node().GetComponent<Image>();
}

void Button::ApplyTint() const {
    if (!tint) return;
    if (Image* image = TargetImage()) image->SetTint(!interactable ? disabledColor : IsPressed() ? pressedColor : normalColor);
}

void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
    pressedBy_ = 0;
    if (tint)
        if (Image* image = TargetImage()) image->SetTint(Color::White);
}

void Button::OnCloned(const CloneMap& /*map*/) { pressedBy_ = 0; }

}  // namespace eng
