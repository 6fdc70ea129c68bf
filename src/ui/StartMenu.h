#pragma once
#include "engine/Component.h"

// A plain main menu: loads the save record on the first visit of a run and
// offers play. The full menu with sign-in, cloud load and popups replaces it.
class StartMenu : public eng::Behaviour<StartMenu> {
public:
    static bool initialized;

    void PlayBtn();

protected:
    void Awake() override { interactionEnabled_ = true; }
    void Start() override;

private:
    bool interactionEnabled_ = true;
};
