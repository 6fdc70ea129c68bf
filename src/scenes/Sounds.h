#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/platform/Work.h"

namespace scenes {

// Every clip of the game, synthesized by our own code once per run. The
// effects peak near -3 dBFS (the frequent small ones lower); the music loop
// sits well below them and repeats without a seam.
struct Sounds {
    eng::AudioClip start;
    eng::AudioClip pause;
    eng::AudioClip gameOver;
    eng::AudioClip button;
    eng::AudioClip moveX;
    eng::AudioClip forceY;
    eng::AudioClip rotate;
    eng::AudioClip fixate;
    eng::AudioClip remove;
    eng::AudioClip counter;
    eng::AudioClip informer;
    eng::AudioClip music;

    // The first call makes them, on `work`'s threads (none: one after the
    // other on the caller); later calls return the same clips.
    [[nodiscard]] static const Sounds& Get(const eng::Work& work = {});
    // A music clip of its own, nothing of it learnt yet (Get's is made once
    // per run, and learnt when its first stream opens).
    [[nodiscard]] static eng::AudioClip MakeMusic(const eng::Work& work = {});
};

}  // namespace scenes
