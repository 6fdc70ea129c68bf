#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace eng {

// Sound through Web Audio: the page pulls stereo frames at the clips' rate
// (44100 Hz) from MixInto, which mixes every voice at its volume x its
// group's gain. Browsers allow sound only after the player touched or typed,
// and the page stops it while hidden; until then, and whenever the page's
// sound is not running, voices keep their time in silence (Update moves
// them on by the clock), so a one-shot ends when it would have.
// A streamed clip (the music) whose source has work to do before its first
// stream opens does that work in the page's idle moments, a step at a time
// (PrepareIdleStep), and is silent until then, so neither the start nor a
// frame waits for it. Everything runs on the page's main thread: no locks.
class WebAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t MAX_VOICES = 64;

    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    [[nodiscard]] bool IsOpen() const override { return true; }
    void SetGroupGain(int group, float gain) override;
    VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    void Update(const Clock& clock) override;

    // Mixes `frames` stereo frames into `out` (interleaved, overwritten).
    void MixInto(float* out, int frames);
    // One step of a waiting stream's preparation, its stream opened once
    // ready; false when no stream waits any more.
    bool PrepareIdleStep();
    // The device the page's sound pulls from (the one made last), or null.
    [[nodiscard]] static WebAudioDevice* Current();

private:
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        std::unique_ptr<SampleStream> stream;  // a streamed clip's reader, null while it is prepared
        std::size_t frame = 0;                 // the next frame to play
        float volume = 1.f;
        int group = -1;
        bool loop = false;
    };
    [[nodiscard]] float Gain(int group) const;
    [[nodiscard]] Voice* Find(VoiceId id);
    [[nodiscard]] const Voice* Find(VoiceId id) const;
    // Moves a voice on by `frames` without sound; false when it has ended.
    static bool Skip(Voice& voice, std::size_t frames);

    std::vector<Voice> voices_;
    std::vector<float> gains_;
    std::vector<std::int16_t> streamScratch_;
    VoiceId nextId_ = 1;
    double lastUpdate_ = -1.0;
    std::uint64_t mixedFrames_ = 0, mixedAtUpdate_ = 0;
};

}  // namespace eng
