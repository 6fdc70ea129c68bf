#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class Engine;
}

// Marks the button that Return (or a controller's A) takes on the panel or
// popup it sits on.
class DefaultButton : public eng::Behaviour<DefaultButton> {
public:
    // Clicks the first active, interactable default button; false if none.
    static bool ClickFirst(eng::Engine& engine);
    // Clicks the first active, interactable button whose object has this name.
    static bool ClickNamed(eng::Engine& engine, std::string_view name);
};
