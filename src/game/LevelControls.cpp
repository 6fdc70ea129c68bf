#include "game/LevelControls.h"

#include "engine/core/Engine.h"
#include "game/BrixelState.h"
#include "game/GameField.h"
#include "game/PanelsController.h"
#include "ui/DefaultButton.h"
#include "ui/FocusNavigator.h"

namespace {
using eng::Key;
using eng::PadButton;

bool Down(const eng::Input& in, Key key, PadButton pad) { return in.GetKeyDown(key) || in.GetPadDown(pad); }
bool Up(const eng::Input& in, Key key, PadButton pad) { return in.GetKeyUp(key) || in.GetPadUp(pad); }
}  // namespace

bool LevelControls::TakesInput() const {
    if (!gameField || gameField->isPaused) return false;
    const float sinceLoad = static_cast<float>(node().engine().clock().TimeSinceSceneLoad());
    return sinceLoad - gameField->unpausedTime >= GameField::UNPAUSE_GUARD;
}

bool LevelControls::InPlay() const {
    if (!gameField || gameField->isPaused || !panelsController) return false;
    const BrixelState* state = gameField->GetCurrentState();
    return state && state->id != "GameOverState" && !panelsController->IsGameOverShown();
}

void LevelControls::TogglePause() {
    if (!panelsController || !gameField) return;
    if (gameField->isPaused && panelsController->IsPauseShown()) panelsController->ResumeButton();
    else if (InPlay()) panelsController->PauseButton();
}

void LevelControls::Update() {
    const eng::Input& in = node().engine().input();
    if (!gameField) return;

    if (in.FocusLostThisFrame() && InPlay() && panelsController) {
        panelsController->PauseWithoutAdvert();
        return;
    }
    if (in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::P) || in.GetPadDown(PadButton::Start)) TogglePause();
    const bool panelShown = panelsController && (panelsController->IsPauseShown() || panelsController->IsGameOverShown());
    if (in.GetKeyDown(Key::Return) || (panelShown && in.GetPadDown(PadButton::A)))
        FocusNavigator::ActivateFocused(node().engine());
    if (in.GetKeyDown(Key::M) || in.GetPadDown(PadButton::Y)) DefaultButton::ClickNamed(node().engine(), "buttonSounds");

    // Releases first and always, so a hold never sticks.
    if (Up(in, Key::Left, PadButton::DpadLeft)) gameField->OnLeftButtonUp();
    if (Up(in, Key::Right, PadButton::DpadRight)) gameField->OnRightButtonUp();
    if (Up(in, Key::Down, PadButton::DpadDown)) gameField->OnFallButtonUp();
    if (!TakesInput()) return;
    if (Down(in, Key::Left, PadButton::DpadLeft)) gameField->OnLeftButtonDown();
    if (Down(in, Key::Right, PadButton::DpadRight)) gameField->OnRightButtonDown();
    if (Down(in, Key::Down, PadButton::DpadDown)) gameField->OnFallButtonDown();
    if (in.GetKeyDown(Key::Up) || in.GetKeyDown(Key::X) || in.GetPadDown(PadButton::X) ||
        (!panelShown && in.GetPadDown(PadButton::A)) || in.GetPadDown(PadButton::DpadUp))
        gameField->OnRotatePressed();
}
