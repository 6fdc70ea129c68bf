#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
}

// A dimming layer that a message puts behind itself. Hidden, its canvas is
// inactive; Show fades the overlay in to maxAlpha and Hide fades it out, both
// on real time, and once the overlay is clear the canvas switches off again.
// The controller must not sit on or under its canvas, which it deactivates.
class ScreenOverlayController : public eng::Behaviour<ScreenOverlayController> {
public:
    eng::Ref<eng::Node> canvas;
    eng::Ref<eng::Image> screenOverlay;
    float maxAlpha = 0.5f;
    float duration = 0.3f;
    bool isShowing = false;

    // Does nothing while showing.
    void Show();
    void Hide();

protected:
    void Start() override;
    void Update() override;
};
