#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameField;
class PanelsController;

// Keyboard and game controller in a level, mapped onto the same entry points
// as the on-screen controls through the device's key map (by default: held
// Left/A and Right/D (d-pad) step with the side buttons' repeat, Up/W (A, X)
// rotate, Down/S held is the fastest fall, P (Start) pauses and resumes, M (Y)
// is the sound button). Escape and Back always pause and resume, and Return
// (A on a panel) takes the panel's default button. Presses count only when
// the game field takes input (not paused, past the guard); releases always
// go through, so a release during pause still clears a hold. When the
// window loses focus during play the game pauses without an advert and
// waits for the player.
class LevelControls : public eng::Behaviour<LevelControls> {
public:
    eng::Ref<GameField> gameField;
    eng::Ref<PanelsController> panelsController;

protected:
    void Update() override;

private:
    [[nodiscard]] bool TakesInput() const;
    [[nodiscard]] bool InPlay() const;
    void TogglePause();
};
