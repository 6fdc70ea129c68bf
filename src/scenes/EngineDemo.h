/*
 * Declares a component whose labels, audio source and clip are plain pointers set from outside,
 * each of which may stay null.
 */
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioSource;
class Label;
}  // namespace eng

namespace scenes {

// The behaviour of the engine demo scene.
class EngineDemo : public eng::Behaviour<EngineDemo> {
public:
    eng::Label* clockLabel = nullptr;
    eng::Label* stateLabel = nullptr;
    eng::Label* clickLabel = nullptr;
    eng::AudioSource* clickSource = nullptr;
    // Not owned: the clip must outlive this component, which plays it on a click.
    const eng::AudioClip* clickClip = nullptr;
    int clicks = 0;

    void OnButtonClicked();

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine CountGameTime();
};

}  // namespace scenes
