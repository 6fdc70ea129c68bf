#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// What the null device noted about one started sound.
struct PlayRecord {
    VoiceId voice = 0;
    std::string clip;
    std::string group;            // empty: no group
    float volume = 0.f;           // the source's volume times the one-shot scale
    float effectiveVolume = 0.f;  // volume x group gain when it started
    bool loop = false;
    double time = 0.0;            // real time of the start
};

// A device that sounds nothing but keeps time: a voice plays for its clip's
// length on the engine's real clock (forever when looping), levels are kept,
// and the most recent starts are recorded for tests and headless runs.
class NullAudioDevice : public AudioDevice {
public:
    // Older records are dropped beyond this many, so a long headless run stays bounded.
    static constexpr std::size_t MAX_RECORDS = 256;

    NullAudioDevice();

    [[nodiscard]] bool IsOpen() const override { return false; }
    void SetGroupGain(int group, float gain) override;
    VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    void Update(const Clock& clock) override;

    // Oldest first.
    [[nodiscard]] const std::vector<PlayRecord>& Plays() const;
    void ClearPlays() {
        records_.clear();
        oldest_ = 0;
    }
    [[nodiscard]] std::size_t PlayingCount() const { return voices_.size(); }
    // What the voice would sound at now: its volume x its group's current gain; 0 once it stopped.
    [[nodiscard]] float EffectiveVolume(VoiceId voice) const;
    [[nodiscard]] float GroupGain(int group) const;

private:
    struct Voice {
        VoiceId id;
        int group;
        float volume;
        bool loop;
        double endTime;
    };
    [[nodiscard]] const Voice* FindVoice(VoiceId voice) const;

    std::vector<float> gains_;
    std::vector<Voice> voices_;
    // A ring once full: a new start overwrites the oldest record, at
    // `oldest_`; Plays puts them back in order.
    mutable std::vector<PlayRecord> records_;
    mutable std::size_t oldest_ = 0;
    VoiceId nextVoice_ = 1;
};

}  // namespace eng
