#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

struct Mix_Chunk;

namespace eng {

// Sound through the SDL mixer at 44100 Hz stereo. A clip becomes a mixer chunk
// the first time it plays (converted to the device's format and kept until
// the device closes); each voice takes a mixer channel, and more channels are
// made when all are busy. A channel's volume is the voice's volume x its
// group's gain, refreshed in Update after a level change.
//
// A streamed clip (the music) is never copied whole: its voice reads it a
// block at a time on the mixer's thread, through the mixer's music hook, and
// is mixed under the channels at the voice's level. Its stream opens on a
// thread of its own (the first may take a while), and the voice is silent
// until it has. Should the output not be 16-bit samples at the clip's rate,
// the clip is read whole into a chunk like any other.
//
// When no sound device opens, the reason is logged once and the device keeps
// working in silence, timing its voices like the null device.
// Only one of these may be open at a time: the SDL mixer is process-wide.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int INITIAL_CHANNELS = 16;
    static constexpr int MAX_CHANNELS = 256;
    static constexpr std::size_t MAX_STREAMS = 4;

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

    // The mixer's volume (0..128) of the voice's channel or stream; -1 when
    // the voice is on neither.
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
    // One voice of a streamed clip. The main thread fills and empties a slot
    // (`voice` and `stream` under streamLock_), the thread that opens the
    // stream puts it in under the lock, and the mixer's thread reads it
    // under the lock.
    struct StreamVoice {
        VoiceId voice = 0;
        int group = -1;
        float volume = 1.f;
        bool loop = false;
        int channels = 1;
        std::size_t framesLeft = 0;  // of a voice that does not loop
        std::unique_ptr<SampleStream> stream;  // none yet while it opens
        std::future<void> opening;
        std::atomic<int> level{0};  // 0..MIX_MAX_VOLUME
        std::atomic<bool> done{false};
    };
    static void MixStreams(void* device, std::uint8_t* out, int bytes);
    [[nodiscard]] bool CanStream(const AudioClip& clip) const;
    VoiceId PlayStream(const AudioClip& clip, const VoiceParams& params);
    [[nodiscard]] StreamVoice* StreamOf(VoiceId voice);
    [[nodiscard]] const StreamVoice* StreamOf(VoiceId voice) const;
    void ApplyStreamVolume(StreamVoice& s) const;
    void EndStream(StreamVoice& s);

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
    int outRate_ = 0, outChannels_ = 0;
    std::uint16_t outFormat_ = 0;
    std::mutex streamLock_;
    std::array<StreamVoice, MAX_STREAMS> streams_;
    std::vector<std::int16_t> streamScratch_;  // the mixer thread's
};

}  // namespace eng
