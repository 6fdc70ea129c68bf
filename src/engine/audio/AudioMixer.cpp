/*
 * Stores a decibel level per named group and turns it into linear gain on request. AddGroup and
 * SetFloat both end in SetLevel, which clamps the level and tells the owning AudioSystem, if there
 * is one, so the device follows. Groups are never removed, so an index stays good for the mixer's
 * life.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace eng {

int AudioMixer::AddGroup(std::string name, float decibels) {
    int index = FindGroup(name);
    if (index < 0) {
        groups_.push_back({std::move(name), MIN_DECIBELS});
        index = static_cast<int>(groups_.size()) - 1;
    }
    // A NaN level becomes 0 dB here, while SetFloat refuses it; std::clamp would let NaN through.
    SetLevel(index, std::isnan(decibels) ? 0.f : decibels);
    return index;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int index = FindGroup(name);
    if (index < 0 || std::isnan(decibels)) return false;
    SetLevel(index, decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const int index = FindGroup(name);
    if (index < 0) return false;
    decibels = groups_[static_cast<std::size_t>(index)].decibels;
    return true;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

float AudioMixer::Gain(int group) const {
    if (group < 0 || static_cast<std::size_t>(group) >= groups_.size()) return 1.f;
    return DecibelsToGain(groups_[static_cast<std::size_t>(group)].decibels);
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= MIN_DECIBELS) return 0.f;
    // -20 dB gives 0.1, 0 dB gives 1 and the top level of 20 dB gives 10.
    return std::pow(10.f, decibels / 20.f);
}

float AudioMixer::GainToDecibels(float gain) {
    if (gain <= 0.f) return MIN_DECIBELS;
    // A tiny gain such as 0.00001 would be -100 dB and is raised to -80.
    return std::clamp(20.f * std::log10(gain), MIN_DECIBELS, MAX_DECIBELS);
}

void AudioMixer::SetLevel(int group, float decibels) {
    groups_[static_cast<std::size_t>(group)].decibels = std::clamp(decibels, MIN_DECIBELS, MAX_DECIBELS);
    if (owner_) owner_->OnLevelChanged(group);
}

}  // namespace eng
