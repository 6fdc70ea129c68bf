/*
 * Clicks one button from code: ClickFirst goes through the DefaultButton marks, ClickNamed
 * compares object names, and both stop after the first click.
 */
#include "ui/DefaultButton.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Button.h"

bool DefaultButton::ClickFirst(eng::Engine& engine) {
    std::vector<DefaultButton*> marks;
    engine.FindComponents(marks);
    for (DefaultButton* mark : marks) {
        eng::Button* button = mark->node().GetComponent<eng::Button>();
        // A mark with no button, or with one that is switched off, is passed over so that a later
        // mark can still answer.
        if (button && button->interactable && button->IsActiveAndEnabled()) {
            button->Click();
            return true;
        }
    }
    return false;
}

bool DefaultButton::ClickNamed(eng::Engine& engine, std::string_view name) {
    std::vector<eng::Button*> buttons;
    engine.FindComponents(buttons);
    for (eng::Button* button : buttons) {
        if (button->interactable && button->node().Name() == name) {
            button->Click();
            return true;
        }
    }
    return false;
}
