#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameField;
class PanelsController;

// Keyboard and game controller in a level, mapped onto the same entry points
// as the on-screen controls: held Left/Right (d-pad) step with the side
// buttons' repeat, Up or X (A, X) rotate, Down held is the fastest fall,
// Escape or P (Start) pause and resume, Return (A on a panel) takes the
// panel's default button, M (Y) the sound button. Presses count only when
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
