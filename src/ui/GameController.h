#pragma once
#include "engine/Component.h"

// The application object of the start-up scene. The first one lives for the
// whole run and starts advertising; a later one destroys itself. On its first
// frame it loads the main menu at once, without a fade or history.
class GameController : public eng::Behaviour<GameController> {
public:
    static GameController* instance;

protected:
    void Awake() override;
    void Start() override;
    // Hands the services' answers to the game, on the main thread, every frame.
    void Update() override;
    void OnDestroy() override;

private:
    bool isOwner_ = false;
};
