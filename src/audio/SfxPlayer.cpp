#include "audio/SfxPlayer.h"

#include "engine/AudioSource.h"
#include "engine/Node.h"

SfxPlayer* SfxPlayer::instance = nullptr;

void SfxPlayer::Start() {
    instance = this;
    source_ = node().GetComponent<eng::AudioSource>();
    if (!source_) {
        source_ = node().AddComponent<eng::AudioSource>();
        source_->outputGroup = "effectsVol";
    }
}

void SfxPlayer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SfxPlayer::Play(const eng::AudioClip* clip) {
    if (clip && source_) source_->PlayOneShot(*clip);
}
