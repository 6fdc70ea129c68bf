#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/NullAudioDevice.h"

struct Mix_Chunk;

namespace eng {

// Sound through the SDL mixer at 44100 Hz stereo. A clip becomes a mixer chunk
// the first time it plays (converted to the device's format and kept until
// the device closes); each voice takes a mixer channel, and more channels are
// made when all are busy. A channel's volume is the voice's volume x its
// group's gain, refreshed in Update after a level change.
//
// When no sound device opens, the reason is logged once and the device keeps
// working in silence, timing its voices like the null device.
// Only one of these may be open at a time: the SDL mixer is process-wide.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int INITIAL_CHANNELS = 16;
    static constexpr int MAX_CHANNELS = 256;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    [[nodiscard]] bool IsOpen() const override { return open_; }
    void SetGroupGain(int group, float gain) override;
    VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    void Update(const Clock& clock) override;

    // The mixer's volume (0..128) of the voice's channel; -1 when the voice is
    // not on a channel.
    [[nodiscard]] int ChannelVolume(VoiceId voice) const;

private:
    struct Channel {
        VoiceId voice = 0;
        int group = -1;
        float volume = 1.f;
    };
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> data;  // the chunk points into this
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    [[nodiscard]] int FreeChannel();
    [[nodiscard]] int ChannelOf(VoiceId voice) const;
    [[nodiscard]] float Gain(int group) const;
    void ApplyVolume(int channel);

    bool open_ = false;
    bool audioStarted_ = false;
    NullAudioDevice silent_;  // stands in when no device opened
    std::vector<Channel> channels_;
    std::vector<float> gains_;
    std::vector<char> dirtyGroups_;
    bool anyDirty_ = false;
    std::unordered_map<std::uint32_t, Chunk> chunks_;
    std::uint32_t nextSerial_ = 1;
};

}  // namespace eng
