#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace eng {

// A copy starts silent: the original's sounds stay the original's.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other), clip(other.clip), volume(other.volume), loop(other.loop),
      playOnAwake(other.playOnAwake), outputGroup(other.outputGroup) {}

// The voice table holds a pointer to this source; it must not outlive it,
// whichever way the component goes (destroy, scene unload, engine shutdown).
AudioSource::~AudioSource() {
    if (started_) System().StopVoices(*this, false);
}

AudioSystem& AudioSource::System() const { return node().engine().audio(); }

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioSystem& audio = System();
    audio.StopVoices(*this, true);
    started_ = true;
    audio.StartVoice(*this, *clip, 1.f, true, node().engine().clock().realTime);
}

void AudioSource::Stop() {
    if (started_) System().StopVoices(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    started_ = true;
    System().StartVoice(*this, oneShot, volumeScale, false, node().engine().clock().realTime);
}

bool AudioSource::isPlaying() const { return started_ && System().HasVoices(*this); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
