/*
 * Polls the input on every update; several of these keys going down together still make a single
 * click.
 */
#include "ui/MenuKeys.h"

#include "engine/Engine.h"
#include "ui/DefaultButton.h"

void MenuKeys::Update() {
    const eng::Input& in = node().engine().input();
    if (in.GetKeyDown(eng::Key::Return) || in.GetPadDown(eng::PadButton::A) || in.GetPadDown(eng::PadButton::Start))
        DefaultButton::ClickFirst(node().engine());
}
