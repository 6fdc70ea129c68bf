#pragma once
#include "engine/Component.h"

// A plain main menu that offers play (the start-up scene has loaded the save
// record). The full menu with sign-in, cloud load and popups replaces it.
class StartMenu : public eng::Behaviour<StartMenu> {
public:
    void PlayBtn();

protected:
    void Awake() override { interactionEnabled_ = true; }
    void Start() override;

private:
    bool interactionEnabled_ = true;
};
