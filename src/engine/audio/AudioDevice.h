#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Clock.h"

namespace eng {

class AudioClip;

// One playing sound on a device; 0 is none. Ids are not reused while the
// device lives, so a stale id simply reports "not playing".
using VoiceId = std::uint32_t;

struct VoiceParams {
    float volume = 1.f;          // the source's volume times the one-shot scale, 0..1
    int group = -1;              // mixer group index; -1 plays at full gain
    std::string_view groupName;  // for the device's records only
    bool loop = false;
    double time = 0.0;           // real time of the start (the engine's clock)
};

// Where voices sound. A voice plays at volume x the gain of its group; the
// audio system pushes group gains whenever a mixer level changes, and the
// device applies them to its running voices no later than its next Update.
// Main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // False for a device that plays nothing (the null device, or one that
    // found no sound hardware); everything else still works.
    [[nodiscard]] virtual bool IsOpen() const = 0;
    virtual void SetGroupGain(int group, float gain) = 0;
    // 0 when the voice cannot start.
    virtual VoiceId Play(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once a frame: applies level changes and retires finished voices. Must
    // not allocate in steady state.
    virtual void Update(const Clock& clock) = 0;
};

}  // namespace eng
