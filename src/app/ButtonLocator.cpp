/*
 * Finds buttons by object name and presses them as a finger would. TapButton asks FindButtonCentre
 * for the point and queues a touch there, while VisibleButtonNames takes its list from the UI
 * system, which judges what a tap can reach.
 */
#include "app/ButtonLocator.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/UiSystem.h"
#include "engine/render/Button.h"
#include "engine/render/UiLayout.h"

namespace app {

bool FindButtonCentre(eng::Engine& engine, const std::string& name, eng::Vec2& topLeftCentre) {
    std::vector<eng::Button*> buttons;
    engine.FindComponents(buttons);
    for (eng::Button* b : buttons) {
        if (!b->interactable || b->node().Name() != name) continue;
        eng::Vec2 centre;
        // A button without a screen centre is passed over, and the search goes on to the next one
        // of that name.
        if (!eng::UiLayout::ScreenCentre(b->node(), centre)) continue;
        // The layout measures y upwards and touch events measure it downwards, so a centre at y =
        // 100 becomes the screen height less 100.
        topLeftCentre = {centre.x, eng::Input::kScreenHeight - centre.y};
        return true;
    }
    return false;
}

bool TapButton(eng::Engine& engine, const std::string& name, std::vector<eng::InputEvent>& thisFrame,
               std::vector<eng::InputEvent>& nextFrame) {
    eng::Vec2 at;
    if (!FindButtonCentre(engine, name, at)) return false;
    eng::InputEvent down;
    down.type = eng::InputEvent::Type::TouchDown;
    down.fingerId = 9001;
    down.position = at;
    thisFrame.push_back(down);
    // The copy keeps finger and position, so the release belongs to the press even if the button
    // has moved by then.
    eng::InputEvent up = down;
    up.type = eng::InputEvent::Type::TouchUp;
    nextFrame.push_back(up);
    return true;
}

std::vector<std::string> VisibleButtonNames(eng::Engine& engine) {
    std::vector<eng::Button*> buttons;
    engine.ui().ReachableButtons(engine, buttons);
    std::vector<std::string> names;
    names.reserve(buttons.size());
    for (const eng::Button* b : buttons) names.push_back(b->node().Name());
    return names;
}

}  // namespace app
