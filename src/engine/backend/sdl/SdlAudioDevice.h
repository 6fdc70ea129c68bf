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

namespace eng {

// Sound on SDL's audio callback at 44100 Hz stereo, 16-bit, mixed by the game
// itself: every voice is summed at its level into one buffer and clipped once.
// A clip of 16-bit samples at the output's rate is read where it lies (the
// audio system keeps its clips for the engine's life); any other clip is
// converted once, in its own channel count, and kept until the device closes.
// A voice's level is its volume x its group's gain, refreshed in Update after a
// level change.
//
// A streamed clip (the music) is never copied whole: its voice reads it a
// block at a time on the audio thread. Its stream opens on a thread of its own
// (the first may take a while), and the voice is silent until it has.
//
// While nothing can sound (every group's gain and every playing voice's level
// rounds to 0: the sound switched off) the output is closed after a short
// hold, so SDL's audio thread, which wakes once a buffer even while paused, is
// gone; the voices keep their time meanwhile, and the output opens again in
// the Update after a level rises. With any group audible it stays open, so a
// tap sounds at once.
//
// When no sound device opens, the reason is logged once and the device keeps
// working in silence, timing its voices like the null device.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int INITIAL_CHANNELS = 16;
    static constexpr int MAX_CHANNELS = 256;
    static constexpr int BUFFER_FRAMES = 1024;
    // How long nothing may be audible before the output closes, in seconds.
    static constexpr double CLOSE_AFTER = 0.5;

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

    // The voice's level (0..128); -1 when the voice is not playing.
    [[nodiscard]] int ChannelVolume(VoiceId voice) const;
    // Whether SDL's output (and its thread) is open now.
    [[nodiscard]] bool OutputRunning() const { return output_ != 0; }

private:
    // One playing sound. The main thread owns `voice`, `group` and `volume`;
    // what the audio thread reads is set under lock_ before `live` is, and
    // `done` and `level` are the two threads' meeting points.
    struct Voice {
        VoiceId voice = 0;
        int group = -1;
        float volume = 1.f;
        bool live = false;  // mixed by the audio thread
        bool loop = false;
        int channels = 1;
        const std::int16_t* samples = nullptr;  // a clip in memory
        std::size_t frames = 0;
        std::size_t at = 0;  // frames played (of a stream: left to play, when it does not loop)
        bool streamed = false;
        std::unique_ptr<SampleStream> stream;  // none yet while it opens
        std::future<void> opening;
        std::atomic<int> level{0};  // 0..128
        std::atomic<bool> done{false};
    };

    static void Mix(void* device, std::uint8_t* out, int bytes);
    void MixInto(std::int16_t* out, std::size_t frames);
    void MixVoice(Voice& v, std::int32_t* sum, std::size_t frames);
    bool OpenOutput();
    void CloseOutput();
    // Opens the output again unless a recent try failed.
    void TryOpen(double now);
    void AdvanceSilently(double seconds);
    [[nodiscard]] bool AnythingAudible() const;

    const std::vector<std::int16_t>* ConvertedOf(const AudioClip& clip);
    [[nodiscard]] int FreeSlot();
    [[nodiscard]] Voice* VoiceOf(VoiceId voice);
    [[nodiscard]] const Voice* VoiceOf(VoiceId voice) const;
    [[nodiscard]] float Gain(int group) const;
    void ApplyLevel(Voice& v) const;
    void End(Voice& v);

    bool open_ = false;          // a sound device exists; else silent_ plays
    std::uint32_t output_ = 0;   // SDL's device while it runs
    bool audioStarted_ = false;
    NullAudioDevice silent_;
    std::vector<float> gains_;
    std::vector<char> dirtyGroups_;
    bool anyDirty_ = false;
    std::unordered_map<std::uint32_t, std::vector<std::int16_t>> converted_;
    std::uint32_t nextSerial_ = 1;
    int slotsInUse_ = 0;  // slots above this were never used
    double lastTime_ = -1.0;
    double quietSince_ = -1.0;
    double retryAt_ = 0.0;
    bool reopenFailed_ = false;  // logged once
    std::mutex lock_;
    std::array<Voice, MAX_CHANNELS> voices_;
    std::vector<std::int32_t> sum_;           // the audio thread's
    std::vector<std::int16_t> streamBlock_;   // the audio thread's
};

}  // namespace eng
