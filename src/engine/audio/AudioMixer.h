#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioSystem;

// Named output groups, each with a level in decibels that a source routed to
// the group is scaled by. The group's name is also the name of its exposed
// level, so SetFloat("musicVol", -80.f) silences the music group. Levels are
// kept within [MIN_DECIBELS, MAX_DECIBELS]; the minimum means silence.
class AudioMixer {
public:
    static constexpr float MIN_DECIBELS = -80.f;
    static constexpr float MAX_DECIBELS = 20.f;

    explicit AudioMixer(AudioSystem* owner = nullptr) : owner_(owner) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Adds the group, or sets the level of the one that has this name; returns its index.
    int AddGroup(std::string name, float decibels = 0.f);
    // False, and nothing changes, for an unknown name or a level that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    // False, and `decibels` is untouched, for an unknown name.
    bool GetFloat(std::string_view name, float& decibels) const;

    // -1 when there is no such group.
    [[nodiscard]] int FindGroup(std::string_view name) const;
    [[nodiscard]] std::size_t GroupCount() const { return groups_.size(); }
    [[nodiscard]] const std::string& GroupName(int group) const { return groups_[static_cast<std::size_t>(group)].name; }
    // Linear gain of a group; 1 for -1 (no group).
    [[nodiscard]] float Gain(int group) const;

    // 10^(dB/20), and exactly 0 at or below MIN_DECIBELS.
    [[nodiscard]] static float DecibelsToGain(float decibels);
    // The inverse; MIN_DECIBELS for a gain of 0 or less.
    [[nodiscard]] static float GainToDecibels(float gain);

private:
    struct Group {
        std::string name;
        float decibels = 0.f;
    };
    void SetLevel(int group, float decibels);

    AudioSystem* owner_;
    std::vector<Group> groups_;
};

}  // namespace eng
