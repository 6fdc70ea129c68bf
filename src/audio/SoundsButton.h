#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
}

// The sound button: each press moves the sound state on (sounds on, music
// off, effects off as well, sounds on again) and shows the state's picture.
// It takes the state from the audio controller on its first frame.
class SoundsButton : public eng::Behaviour<SoundsButton> {
public:
    // One picture per state, in the order of the state values.
    std::array<eng::Sprite, 3> sprites;
    // Where the picture shows; the button's own image when the scene leaves it empty.
    eng::Ref<eng::Image> image;
    int currentState = 0;

    // The press handler: the next state, then the button sound.
    void ChangeState();
    // Shows and applies the state; -1 stands for the next one.
    void ChangeState(int state);

protected:
    void Start() override;
};
