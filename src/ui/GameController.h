#pragma once
#include "engine/core/Component.h"

// The application object of the start-up scene, kept across scene loads by
// the DontDestroy on its object (a later copy goes with its own object). The
// kept one starts advertising when it is created; on its first frame it gives
// the translator its language and loads the main menu at once, without a fade
// or history.
class GameController : public eng::Behaviour<GameController> {
protected:
    void Awake() override;
    void Start() override;
    // Hands the services' answers to the game, on the main thread, every frame.
    void Update() override;

private:
    [[nodiscard]] bool IsKept() const;
};
