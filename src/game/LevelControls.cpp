/*
 * Turns one frame of keyboard and controller input into calls on the game field and the panels.
 * Update works in a fixed order: focus loss, the keys that work outside play, hold releases, and
 * last the presses that need the field to take input. The static helpers ask the device's key map
 * for an action's keys and add the controller button beside them.
 */
#include "game/LevelControls.h"

#include "engine/core/Engine.h"
#include "game/BrixelState.h"
#include "game/GameField.h"
#include "game/PanelsController.h"
#include "progress/DeviceSettingsStore.h"
#include "ui/DefaultButton.h"
#include "ui/FocusNavigator.h"

namespace {
using eng::Key;
using eng::PadButton;

// Whether one of the action's keys went down (or up) this frame. The
// controller's buttons are read beside, since A means more than one thing.
bool KeyDown(const eng::Input& in, const KeyMap& map, GameAction action) {
    // Entries of Key::Unknown are skipped, so an action whose keys are all Unknown simply reports
    // false.
    for (Key key : map.KeysOf(action))
        if (key != Key::Unknown && in.GetKeyDown(key)) return true;
    return false;
}
bool KeyUp(const eng::Input& in, const KeyMap& map, GameAction action) {
    for (Key key : map.KeysOf(action))
        if (key != Key::Unknown && in.GetKeyUp(key)) return true;
    return false;
}
bool Down(const eng::Input& in, const KeyMap& map, GameAction action, PadButton pad) {
    return KeyDown(in, map, action) || in.GetPadDown(pad);
}
bool Up(const eng::Input& in, const KeyMap& map, GameAction action, PadButton pad) {
    return KeyUp(in, map, action) || in.GetPadUp(pad);
}
}  // namespace

bool LevelControls::TakesInput() const { return gameField && gameField->TakesPlay(); }

// Wider than TakesInput: it asks only whether a pause makes sense now. The state and the panel are
// both checked, so either sign of game over is enough to refuse.
bool LevelControls::InPlay() const {
    if (!gameField || gameField->IsPaused() || !panelsController) return false;
    const BrixelState* state = gameField->GetCurrentState();
    return state && state->id != "GameOverState" && !panelsController->IsGameOverShown();
}

void LevelControls::TogglePause() {
    if (!panelsController || !gameField) return;
    // A field that is paused without the pause panel showing gets neither call, as InPlay is false
    // while paused.
    if (gameField->IsPaused() && panelsController->IsPauseShown()) panelsController->ResumeButton();
    else if (InPlay()) panelsController->PauseButton();
}

void LevelControls::Update() {
    const eng::Input& in = node().engine().input();
    if (!gameField) return;
    const KeyMap& keys = DeviceSettingsStore::Current().keys;

    // The return matters: a pause key pressed in this same frame would otherwise reach
    // TogglePause, find the pause panel showing and resume at once.
    if (in.FocusLostThisFrame() && InPlay() && panelsController) {
        panelsController->PauseWithoutAdvert();
        return;
    }
    if (in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::Back) || KeyDown(in, keys, GameAction::Pause) ||
        in.GetPadDown(PadButton::Start))
        TogglePause();
    // Read once, after the pause toggle and before the focused button is activated. An A press
    // that closes the panel is therefore still a panel press further down and does not also rotate
    // the piece.
    const bool panelShown = panelsController && (panelsController->IsPauseShown() || panelsController->IsGameOverShown());
    if (in.GetKeyDown(Key::Return) || (panelShown && in.GetPadDown(PadButton::A)))
        FocusNavigator::ActivateFocused(node().engine());
    if (KeyDown(in, keys, GameAction::Sound) || in.GetPadDown(PadButton::Y))
        DefaultButton::ClickNamed(node().engine(), "buttonSounds");

    // Releases first and always, so a hold never sticks.
    if (Up(in, keys, GameAction::Left, PadButton::DpadLeft)) gameField->OnLeftButtonUp();
    if (Up(in, keys, GameAction::Right, PadButton::DpadRight)) gameField->OnRightButtonUp();
    if (Up(in, keys, GameAction::FastDrop, PadButton::DpadDown)) gameField->OnFallButtonUp();
    if (!TakesInput()) return;
    if (Down(in, keys, GameAction::Left, PadButton::DpadLeft)) gameField->OnLeftButtonDown();
    if (Down(in, keys, GameAction::Right, PadButton::DpadRight)) gameField->OnRightButtonDown();
    if (Down(in, keys, GameAction::FastDrop, PadButton::DpadDown)) gameField->OnFallButtonDown();
    if (KeyDown(in, keys, GameAction::Rotate) || in.GetPadDown(PadButton::X) ||
        (!panelShown && in.GetPadDown(PadButton::A)) || in.GetPadDown(PadButton::DpadUp))
        gameField->OnRotatePressed();
}
