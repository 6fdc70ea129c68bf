#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Makes the sprite on its object twinkle: after a random pause it fades up to
// a high opacity and back down to a low one, in game time, so a paused game
// holds every twinkle where it is. Colour is kept; only opacity changes.
class AlphaChanger : public eng::Behaviour<AlphaChanger> {
public:
    eng::Vec2 minAlpha{0.1f, 0.3f};  // range of the low opacity
    eng::Vec2 maxAlpha{0.5f, 0.7f};  // range of the high opacity
    float duration = 0.5f;           // seconds of each fade
    bool isPlaying = false;

    static constexpr float MAX_START_DELAY = 2.f;

    // Starts one twinkle unless one runs; the owner calls it as often as it
    // likes, so a twinkle follows the last without a gap of its own.
    void playAlpha();
    // Ends a running twinkle where it stands, so the next playAlpha starts a
    // fresh one (a pooled object released mid-twinkle).
    void Stop();

protected:
    void Start() override;

private:
    void FadeDown();
};
