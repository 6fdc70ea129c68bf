#pragma once
#include "engine/Component.h"

// Return (or a controller's A or Start) takes the screen's default button.
class MenuKeys : public eng::Behaviour<MenuKeys> {
protected:
    void Update() override;
};
