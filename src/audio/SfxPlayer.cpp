/*
 * Finds the context's effects player and plays clips on its source, ignoring a null clip.
 */
#include "audio/SfxPlayer.h"

#include "audio/AudioServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Installed.h"
#include "engine/core/Node.h"

SfxPlayer* SfxPlayer::Instance() {
    const AudioServices* audio = eng::Installed<AudioServices>::Current();
    SfxPlayer* player = audio ? audio->effects() : nullptr;
    // The source is set in Start, so a player that has not started yet is reported as none.
    return player && player->source_ ? player : nullptr;
}

void SfxPlayer::Start() {
    source_ = node().GetComponent<eng::AudioSource>();
    if (!source_) {
        source_ = node().AddComponent<eng::AudioSource>();
        source_->outputGroup = "effectsVol";
    }
}

void SfxPlayer::Play(const eng::AudioClip* clip) {
    if (clip && source_) source_->PlayOneShot(*clip);
}
