#include "app/ButtonLocator.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/Button.h"
#include "engine/render/UiLayout.h"

namespace app {
namespace {
bool OnScreen(eng::Vec2 p) {
    return p.x >= 0.f && p.x <= eng::Input::kScreenWidth && p.y >= 0.f && p.y <= eng::Input::kScreenHeight;
}
}  // namespace

bool FindButtonCentre(eng::Engine& engine, const std::string& name, eng::Vec2& topLeftCentre) {
    std::vector<eng::Button*> buttons;
    engine.FindComponents(buttons);
    for (eng::Button* b : buttons) {
        if (!b->interactable || b->node().Name() != name) continue;
        eng::Vec2 centre;
        if (!eng::UiLayout::ScreenCentre(b->node(), centre)) continue;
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
    eng::InputEvent up = down;
    up.type = eng::InputEvent::Type::TouchUp;
    nextFrame.push_back(up);
    return true;
}

std::vector<std::string> VisibleButtonNames(eng::Engine& engine) {
    std::vector<eng::Button*> buttons;
    engine.FindComponents(buttons);
    std::vector<std::string> names;
    for (eng::Button* b : buttons) {
        eng::Vec2 centre;
        if (b->interactable && eng::UiLayout::ScreenCentre(b->node(), centre) && OnScreen(centre))
            names.push_back(b->node().Name());
    }
    return names;
}

}  // namespace app
