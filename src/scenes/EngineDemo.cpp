/*
 * Runs a clock label from an endless routine, toggles the game's time scale with the P key, and
 * counts and sounds button clicks.
 */
#include "scenes/EngineDemo.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Label.h"

namespace scenes {

void EngineDemo::Start() { node().StartRoutine(CountGameTime()); }

eng::Routine EngineDemo::CountGameTime() {
    for (;;) {
        if (clockLabel) {
            // Seven characters with leading zeros and two decimals: 12.5 gives 0012.50.
            char text[64];
            std::snprintf(text, sizeof text, "<mspace=40>%07.2f</mspace>", node().engine().clock().time);
            clockLabel->text = text;
        }
        co_await eng::WaitSeconds{0.05f};
    }
}

void EngineDemo::Update() {
    eng::Engine& engine = node().engine();
    if (engine.input().GetKeyDown(eng::Key::P)) {
        // Taken before the scale changes; resuming sets 1, whatever scale was in force before the
        // pause.
        const bool pausing = engine.TimeScale() != 0.f;
        engine.SetTimeScale(pausing ? 0.f : 1.f);
        if (stateLabel) stateLabel->text = pausing ? "Paused: game time stands still" : "Running";
    }
}

void EngineDemo::OnButtonClicked() {
    ++clicks;
    if (clickSource && clickClip) clickSource->PlayOneShot(*clickClip);
    if (clickLabel) clickLabel->text = "Clicks: " + std::to_string(clicks);
}

}  // namespace scenes
