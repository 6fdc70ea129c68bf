/*
 * Simulates playback by bookkeeping: Play computes when a voice would end, and Update drops it
 * once the clock gets there. A finished voice therefore still counts as playing until Update runs.
 * Group gains are looked up when asked for, so a level change reaches running voices at once,
 * while a PlayRecord keeps the gain of its start.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace eng {
namespace {
// Absorbs the rounding of summed frame steps, so a clip ends on the frame its length is reached.
constexpr double kEndMargin = 1e-6;
}  // namespace

NullAudioDevice::NullAudioDevice() {
    voices_.reserve(64);
    records_.reserve(MAX_RECORDS);
}

void NullAudioDevice::SetGroupGain(int group, float gain) {
    if (group < 0) return;
    // Setting group 3 first grows the list to four entries; groups 0 to 2 get gain 1 until they
    // are set.
    if (static_cast<std::size_t>(group) >= gains_.size()) gains_.resize(static_cast<std::size_t>(group) + 1, 1.f);
    gains_[static_cast<std::size_t>(group)] = gain;
}

float NullAudioDevice::GroupGain(int group) const {
    if (group < 0 || static_cast<std::size_t>(group) >= gains_.size()) return 1.f;
    return gains_[static_cast<std::size_t>(group)];
}

VoiceId NullAudioDevice::Play(const AudioClip& clip, const VoiceParams& params) {
    const VoiceId id = nextVoice_++;
    // The end is counted from the caller's start time; a looping voice gets one too, but Update
    // ignores it.
    voices_.push_back({id, params.group, params.volume, params.loop, params.time + clip.Length()});
    PlayRecord record{id, clip.Name(), std::string(params.groupName), params.volume,
                      params.volume * GroupGain(params.group), params.loop, params.time};
    if (records_.size() < MAX_RECORDS) {
        records_.push_back(std::move(record));
    } else {
        // The 257th start lands in slot 0 and moves oldest_ to 1, so the oldest remaining record
        // is in slot 1.
        records_[oldest_] = std::move(record);
        oldest_ = (oldest_ + 1) % MAX_RECORDS;
    }
    return id;
}

const std::vector<PlayRecord>& NullAudioDevice::Plays() const {
    if (oldest_ != 0) {
        // Puts the oldest record in slot 0. oldest_ must then return to 0, or the next start would
        // overwrite the wrong record.
        std::rotate(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(oldest_), records_.end());
        oldest_ = 0;
    }
    return records_;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void NullAudioDevice::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const { return FindVoice(voice) != nullptr; }

void NullAudioDevice::Update(const Clock& clock) {
    std::erase_if(voices_, [&clock](const Voice& v) { return !v.loop && clock.realTime + kEndMargin >= v.endTime; });
}

float NullAudioDevice::EffectiveVolume(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? v->volume * GroupGain(v->group) : 0.f;
}

const NullAudioDevice::Voice* NullAudioDevice::FindVoice(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

}  // namespace eng
