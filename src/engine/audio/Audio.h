#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Clock.h"

namespace eng {

class AudioSource;

// The engine's audio: the mixer, the clips it owns, the device that sounds,
// and the table of voices that sources have started. Starts with the null
// device; the app installs a real one with SetDevice. The mixer starts with
// the groups "musicVol" and "effectsVol" at 0 dB.
//
// Sounds run on real time: pausing the game (time scale 0) does not stop them.
class AudioSystem {
public:
    static constexpr const char* MUSIC_GROUP = "musicVol";
    static constexpr const char* EFFECTS_GROUP = "effectsVol";

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Once a frame, after the components: retires finished voices, follows
    // source volume changes, stops voices of sources no longer active.
    void Update(const Clock& clock);

    [[nodiscard]] AudioMixer& mixer() { return mixer_; }
    [[nodiscard]] const AudioMixer& mixer() const { return mixer_; }
    [[nodiscard]] AudioDevice& device() { return *device_; }
    // Replaces the device. Looping sounds started by Play carry over to the new
    // device from their start; one-shots on the old device end with it.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    // Keeps a clip for the life of the engine; the reference stays valid.
    const AudioClip& AddClip(AudioClip clip);
    [[nodiscard]] const AudioClip* FindClip(std::string_view name) const;

    [[nodiscard]] std::size_t VoiceCount() const { return voices_.size(); }

    // A playing voice as a listener would hear it: the clip, the group it
    // goes through (empty: none) and its gain, the source's volume times the
    // group's gain (0 is silence).
    struct VoiceActivity {
        std::string_view clip;
        std::string_view group;
        float gain = 0.f;
        bool loop = false;
    };
    // The voices playing now, oldest first.
    void ListVoices(std::vector<VoiceActivity>& out) const;

private:
    friend class AudioSource;
    friend class AudioMixer;
    struct Voice {
        VoiceId id = 0;
        const AudioSource* owner = nullptr;
        const AudioClip* clip = nullptr;
        int group = -1;
        float volumeScale = 1.f;
        float appliedVolume = 1.f;
        bool main = false;  // started by Play, not PlayOneShot
    };

    VoiceId StartVoice(const AudioSource& owner, const AudioClip& clip, float volumeScale, bool main, double time);
    void StopVoices(const AudioSource& owner, bool mainOnly);
    [[nodiscard]] bool HasVoices(const AudioSource& owner) const;
    void OnLevelChanged(int group);
    [[nodiscard]] int ResolveGroup(std::string_view name);

    AudioMixer mixer_{this};
    std::unique_ptr<AudioDevice> device_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<Voice> voices_;
    std::vector<std::string> reportedGroups_;
    double now_ = 0.0;
};

}  // namespace eng
