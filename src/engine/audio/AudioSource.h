#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

class AudioClip;
class AudioSystem;

// Plays clips from a node. `Play` sounds `clip` (looping when `loop` is set)
// and restarts it if it is already playing; `PlayOneShot` adds a sound that
// overlaps whatever the source plays. Every sound goes to the mixer group
// named `outputGroup` (empty: straight to the output) and plays at `volume`
// x its one-shot scale x the group's gain; changes of `volume` reach the
// sounds already playing, while the group is read when a sound starts.
// Sounds stop when the node is deactivated or destroyed. A source that is not
// active ignores Play and PlayOneShot.
class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    float volume = 1.f;
    bool loop = false;
    // Plays `clip` whenever the source becomes active, its first time included.
    bool playOnAwake = false;
    std::string outputGroup;

    void Play();
    // Stops every sound of this source, one-shots included.
    void Stop();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);
    // True while any sound of this source plays.
    [[nodiscard]] bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] AudioSystem& System() const;
    bool started_ = false;  // has ever started a sound, so the system may hold voices of it
};

}  // namespace eng
