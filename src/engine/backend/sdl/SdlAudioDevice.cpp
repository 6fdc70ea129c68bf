/*
 * Plays clips by mixing them in SDL's audio callback while the game's thread starts, stops and
 * levels them. Play claims a slot and fills it under lock_; the callback adds the live voices into
 * a 32-bit sum and sets `done` when one ends, and the next Update frees its slot through End.
 * Update has to run regularly, as it also applies group gain changes, closes the output after a
 * quiet hold and moves the voices' time on while it is closed. If the output cannot open at
 * construction, silent_ does the playing.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// A voice id carries its slot in the low bits and a serial above them, so a
// slot's next voice never answers to the previous one's id.
constexpr int kSlotBits = 10;
// Ten bits give the mask 1023: serial 3 in slot 5 is id 3 * 1024 + 5 = 3077, and 3077 & 1023 is 5
// again.
constexpr VoiceId kSlotMask = (1u << kSlotBits) - 1;
static_assert(SdlAudioDevice::MAX_CHANNELS <= (1 << kSlotBits));
constexpr int kFullLevel = 128;
constexpr int kOutChannels = 2;
// After a failed reopen of the output, the next try waits this long (seconds).
constexpr double kRetryAfter = 2.0;

// A gain of 0.5 becomes 64; one below 1/256 rounds to 0, which counts as inaudible.
int LevelOf(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * kFullLevel)); }
}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    std::string failure;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
    } else {
        audioStarted_ = true;
        // Sized before the output opens, because the callback may run as soon as OpenOutput
        // unpauses it, and it uses these buffers without resizing them.
        sum_.resize(static_cast<std::size_t>(BUFFER_FRAMES) * kOutChannels);
        streamBlock_.resize(static_cast<std::size_t>(BUFFER_FRAMES) * kOutChannels);
        if (OpenOutput()) open_ = true;
        else failure = SDL_GetError();
    }
    if (!open_) Log::Info("Audio: no sound device, playing silently (" + failure + ")");
}

SdlAudioDevice::~SdlAudioDevice() {
    // An opening task uses `this` and takes lock_, so each has to finish before the members are
    // destroyed.
    for (Voice& v : voices_)
        if (v.opening.valid()) v.opening.wait();
    CloseOutput();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::OpenOutput() {
    SDL_AudioSpec want{};
    want.freq = AudioClip::SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = kOutChannels;
    want.samples = BUFFER_FRAMES;
    want.callback = &SdlAudioDevice::Mix;
    want.userdata = this;
    // No changes allowed: SDL converts to what the hardware takes, so the
    // callback always fills 16-bit stereo at the clips' rate.
    output_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (output_ == 0) return false;
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(output_, 0);
    return true;
}

// Must not be called with lock_ held: closing waits for the audio thread, which may itself be
// waiting for lock_ in Mix.
void SdlAudioDevice::CloseOutput() {
    if (output_ == 0) return;
    SDL_CloseAudioDevice(output_);  // joins the audio thread
    output_ = 0;
}

void SdlAudioDevice::SetGroupGain(int group, float gain) {
    silent_.SetGroupGain(group, gain);
    if (group < 0) return;
    const auto index = static_cast<std::size_t>(group);
    if (index >= gains_.size()) {
        // Lower groups not set so far are filled in at full gain: setting group 3 first makes four
        // entries, with 0 to 2 at 1.
        gains_.resize(index + 1, 1.f);
        dirtyGroups_.resize(index + 1, 0);
    }
    if (gains_[index] == gain) return;
    gains_[index] = gain;
    // The group is only marked here. Its voices keep their old level until the next Update, so
    // several changes in a frame cost one pass over the slots.
    dirtyGroups_[index] = 1;
    anyDirty_ = true;
}

float SdlAudioDevice::Gain(int group) const {
    if (group < 0 || static_cast<std::size_t>(group) >= gains_.size()) return 1.f;
    return gains_[static_cast<std::size_t>(group)];
}

// Volume 0.5 in a group at 0.5 gives 0.25, level 32. The level is atomic, so the callback picks it
// up without the lock.
void SdlAudioDevice::ApplyLevel(Voice& v) const {
    v.level.store(LevelOf(v.volume * Gain(v.group)), std::memory_order_relaxed);
}

VoiceId SdlAudioDevice::Play(const AudioClip& clip, const VoiceParams& params) {
    if (!open_) return silent_.Play(clip, params);
    if (clip.FrameCount() == 0) return 0;
    // MixVoice does not resample, so a stream is played as one only at the output's rate; at
    // another rate it goes through ConvertedOf.
    const bool streamed = clip.IsStreamed() && clip.SampleRate() == AudioClip::SAMPLE_RATE;
    const std::int16_t* samples = nullptr;
    std::size_t frames = 0;
    if (!streamed) {
        if (clip.Format() == SampleFormat::Int16 && clip.SampleRate() == AudioClip::SAMPLE_RATE && !clip.IsStreamed()) {
            samples = clip.Int16Samples().data();
            frames = clip.FrameCount();
        } else {
            const std::vector<std::int16_t>* converted = ConvertedOf(clip);
            if (!converted) return 0;
            samples = converted->data();
            frames = converted->size() / static_cast<std::size_t>(clip.Channels());
        }
    }
    const int slot = FreeSlot();
    // With all slots taken the new sound is dropped; no playing voice is cut off for it.
    if (slot < 0) return 0;
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    // Serials start at 1, so the first voice in slot 0 gets id 1024 and not 0, which stands for no
    // voice.
    const VoiceId voice = (nextSerial_++ << kSlotBits) | static_cast<VoiceId>(slot);
    v.group = params.group;
    v.volume = params.volume;
    // The level is set before the voice goes live, so its first samples are not heard at the old one.
    ApplyLevel(v);
    // The slot's last voice left this true. It is cleared before `live` is set, or the callback
    // would skip the new voice and Update would end it.
    v.done.store(false, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> hold(lock_);
        v.voice = voice;
        v.loop = params.loop;
        v.channels = clip.Channels();
        v.streamed = streamed;
        v.samples = samples;
        v.frames = frames;
        v.at = streamed ? clip.FrameCount() : 0;
        v.live = true;
        // Raised under the lock because the callback bounds its loop with it.
        slotsInUse_ = std::max(slotsInUse_, slot + 1);
    }
    if (streamed) {
        // The first stream of a clip may take a while to open (the music
        // learns where it starts); it opens beside the game, and the voice is
        // silent until then, so no frame waits for it.
        const auto index = static_cast<std::size_t>(slot);
        // The future is kept because one from std::async waits in its destructor for the task;
        // dropping it would make Play block. The clip is captured by reference and must outlive
        // the opening.
        v.opening = std::async(std::launch::async, [this, &clip, index, voice] {
            std::unique_ptr<SampleStream> stream = clip.OpenStream();
            std::lock_guard<std::mutex> hold(lock_);
            Voice& target = voices_[index];
            if (target.voice != voice) return;  // stopped meanwhile; the stream goes with this thread
            if (stream) target.stream = std::move(stream);
            else target.done.store(true, std::memory_order_release);
        });
    }
    // A sound that can be heard starts at once, output closed or not.
    if (output_ == 0 && v.level.load(std::memory_order_relaxed) > 0) {
        // Closing the output leaves the old time in quietSince_, which would otherwise count
        // towards the next close.
        quietSince_ = -1.0;
        TryOpen(params.time);
    }
    return voice;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (!open_) return silent_.SetVolume(voice, volume);
    Voice* v = VoiceOf(voice);
    if (!v) return;
    v->volume = volume;
    ApplyLevel(*v);
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (!open_) return silent_.Stop(voice);
    if (Voice* v = VoiceOf(voice)) End(*v);
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    if (!open_) return silent_.IsPlaying(voice);
    const Voice* v = VoiceOf(voice);
    // False as soon as the audio thread marks the end, even before Update has freed the slot.
    return v && !v->done.load(std::memory_order_acquire);
}

void SdlAudioDevice::End(Voice& v) {
    // Moved out so that the stream is destroyed after the lock is released and its cleanup cannot
    // hold up the callback.
    std::unique_ptr<SampleStream> ended;
    {
        std::lock_guard<std::mutex> hold(lock_);
        ended = std::move(v.stream);
        v.voice = 0;
        v.live = false;
        v.samples = nullptr;
    }
    v.done.store(true, std::memory_order_release);
}

void SdlAudioDevice::Update(const Clock& clock) {
    if (!open_) return silent_.Update(clock);
    const double now = clock.realTime;
    // With the output closed no callback moves the voices, so the time since the last Update does.
    // The first Update has no earlier time to measure from.
    if (output_ == 0 && lastTime_ >= 0.0 && now > lastTime_) AdvanceSilently(now - lastTime_);
    lastTime_ = now;
    for (int i = 0; i < slotsInUse_; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.voice == 0) continue;
        // The audio thread only sets `done`; slots and streams are released here, on the game's
        // thread.
        if (v.done.load(std::memory_order_acquire)) End(v);
        else if (anyDirty_ && v.group >= 0 && dirtyGroups_[static_cast<std::size_t>(v.group)]) ApplyLevel(v);
    }
    if (anyDirty_) {
        std::fill(dirtyGroups_.begin(), dirtyGroups_.end(), 0);
        anyDirty_ = false;
    }
    if (AnythingAudible()) {
        quietSince_ = -1.0;
        if (output_ == 0) TryOpen(now);
    } else if (output_ != 0) {
        // Quiet first seen at 10.0 closes the output in the first Update at or after 10.5.
        if (quietSince_ < 0.0) quietSince_ = now;
        else if (now - quietSince_ >= CLOSE_AFTER) CloseOutput();
    }
}

void SdlAudioDevice::TryOpen(double now) {
    // After a failure at 10.0 nothing is tried until 12.0; the time is tested first so that
    // OpenOutput is not even called.
    if (now < retryAt_ || OpenOutput()) return;
    if (!reopenFailed_) Log::Info(std::string("Audio: cannot open the sound output again, playing silently (") +
                                  SDL_GetError() + ")");
    reopenFailed_ = true;
    retryAt_ = now + kRetryAfter;
}

bool SdlAudioDevice::AnythingAudible() const {
    // With no gain set so far, each group is at full gain and counts as audible.
    if (gains_.empty()) return true;
    for (const float gain : gains_)
        if (LevelOf(gain) > 0) return true;
    // Voices are still checked when all groups are silent, because one with a negative group plays
    // at full gain.
    for (int i = 0; i < slotsInUse_; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.voice != 0 && !v.done.load(std::memory_order_relaxed) && v.level.load(std::memory_order_relaxed) > 0)
            return true;
    }
    return false;
}

void SdlAudioDevice::AdvanceSilently(double seconds) {
    // Half a second is 22050 frames: a clip at 44100 of 60000 stops at 60000 and is done. Looping
    // voices have no end to reach and keep their place.
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE);
    std::lock_guard<std::mutex> hold(lock_);
    for (int i = 0; i < slotsInUse_; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (!v.live || v.done.load(std::memory_order_relaxed) || v.loop) continue;
        if (v.streamed) v.at -= std::min(v.at, frames);
        else v.at = std::min(v.frames, v.at + frames);
        if (v.streamed ? v.at == 0 : v.at >= v.frames) v.done.store(true, std::memory_order_release);
    }
}

int SdlAudioDevice::ChannelVolume(VoiceId voice) const {
    const Voice* v = open_ ? VoiceOf(voice) : nullptr;
    return v ? v->level.load(std::memory_order_relaxed) : -1;
}

void SdlAudioDevice::Mix(void* device, std::uint8_t* out, int bytes) {
    auto& self = *static_cast<SdlAudioDevice*>(device);
    auto* samples = reinterpret_cast<std::int16_t*>(out);
    // A stereo 16-bit frame takes 4 bytes. A request larger than sum_ can hold is split: 10000
    // bytes are 2500 frames, mixed as 1024, 1024 and 452.
    std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * kOutChannels);
    std::lock_guard<std::mutex> hold(self.lock_);
    while (frames > 0) {
        const std::size_t n = std::min(frames, static_cast<std::size_t>(BUFFER_FRAMES));
        self.MixInto(samples, n);
        samples += n * kOutChannels;
        frames -= n;
    }
}

void SdlAudioDevice::MixInto(std::int16_t* out, std::size_t frames) {
    // Even 256 voices at full level add up to about 8.4 million, far inside 32 bits, so clipping
    // can wait until the whole sum is known and opposite peaks cancel first.
    std::int32_t* sum = sum_.data();
    std::fill(sum, sum + frames * kOutChannels, 0);
    for (int i = 0; i < slotsInUse_; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.live && !v.done.load(std::memory_order_relaxed)) MixVoice(v, sum, frames);
    }
    for (std::size_t i = 0; i < frames * kOutChannels; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

void SdlAudioDevice::MixVoice(Voice& v, std::int32_t* sum, std::size_t frames) {
    const int level = v.level.load(std::memory_order_relaxed);
    const auto channels = static_cast<std::size_t>(v.channels);
    if (v.streamed) {
        if (!v.stream) return;  // still opening
        for (std::size_t done = 0; done < frames;) {
            std::size_t n = frames - done;
            // A looping stream is asked for the whole block with no rewind here, so it has to
            // carry on past the clip's end by itself.
            if (!v.loop) n = std::min(n, v.at);
            // A stream that ends exactly on a buffer's last frame is marked done only here, in the
            // next callback.
            if (n == 0) {
                v.done.store(true, std::memory_order_release);
                return;
            }
            // streamBlock_ holds BUFFER_FRAMES stereo frames, so a streamed clip must have one or
            // two channels.
            const std::span<std::int16_t> block(streamBlock_.data(), n * channels);
            // Read even at level 0, so that a muted voice keeps its place in the music.
            v.stream->Read(block);
            if (!v.loop) v.at -= n;
            if (level > 0)
                for (std::size_t f = 0; f < n; ++f)
                    for (std::size_t c = 0; c < kOutChannels; ++c)
                        // A mono voice sounds the same sample on both sides.
                        sum[(done + f) * kOutChannels + c] += block[f * channels + (channels == 1 ? 0 : c)] * level / kFullLevel;
            done += n;
        }
        return;
    }
    // A short loop can wrap several times in one buffer: 300 frames fill 1024 as 300, 300, 300 and
    // 124. `frames` must be above 0, or this would never advance; Play and ConvertedOf turn empty
    // clips away.
    for (std::size_t done = 0; done < frames;) {
        if (v.at >= v.frames) {
            if (!v.loop) {
                v.done.store(true, std::memory_order_release);
                return;
            }
            v.at = 0;
        }
        const std::size_t n = std::min(frames - done, v.frames - v.at);
        if (level > 0) {
            const std::int16_t* in = v.samples + v.at * channels;
            std::int32_t* to = sum + done * kOutChannels;
            if (channels == 1)
                for (std::size_t f = 0; f < n; ++f) {
                    const std::int32_t s = in[f] * level / kFullLevel;
                    to[2 * f] += s;
                    to[2 * f + 1] += s;
                }
            else
                for (std::size_t f = 0; f < 2 * n; ++f) to[f] += in[f] * level / kFullLevel;
        }
        v.at += n;
        done += n;
    }
    // A clip that ends exactly with the buffer is marked now, not one callback later.
    if (!v.loop && v.at >= v.frames) v.done.store(true, std::memory_order_release);
}

// The first call for a clip converts it on the caller's thread; later ones find it by id. Voices
// keep pointers into the cached samples, which stay valid as entries are added because
// std::unordered_map does not move its elements, so an entry in use must not be altered or erased.
const std::vector<std::int16_t>* SdlAudioDevice::ConvertedOf(const AudioClip& clip) {
    if (auto it = converted_.find(clip.Id()); it != converted_.end()) return &it->second;
    const bool isFloat = clip.Format() == SampleFormat::Float32 && !clip.IsStreamed();
    const std::size_t count = clip.FrameCount() * static_cast<std::size_t>(clip.Channels());
    // A streamed clip at another rate than the output's is read whole.
    std::vector<std::int16_t> streamed;
    if (clip.IsStreamed()) {
        streamed.resize(count);
        clip.OpenStream()->Read(streamed);
    }
    const void* source = isFloat ? static_cast<const void*>(clip.FloatSamples().data())
                                 : clip.IsStreamed() ? static_cast<const void*>(streamed.data())
                                                     : static_cast<const void*>(clip.Int16Samples().data());
    const std::size_t bytes = count * (isFloat ? sizeof(float) : sizeof(std::int16_t));
    const auto channels = static_cast<Uint8>(clip.Channels());
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, isFloat ? AUDIO_F32SYS : AUDIO_S16SYS, channels, clip.SampleRate(),
                                         AUDIO_S16SYS, channels, AudioClip::SAMPLE_RATE);
    if (needed < 0) {
        Log::Info("Audio: cannot convert clip \"" + clip.Name() + "\" (" + SDL_GetError() + ")");
        return nullptr;
    }
    // SDL converts in place and needs len_mult times the input's size for its steps. When `needed`
    // is 0 the bytes are already in the output's form and are copied as they are.
    std::vector<std::uint8_t> work(bytes * static_cast<std::size_t>(needed ? cvt.len_mult : 1));
    std::memcpy(work.data(), source, bytes);
    std::size_t outBytes = bytes;
    if (needed) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(bytes);
        SDL_ConvertAudio(&cvt);
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    // Whole frames only, so a voice never reads half of one.
    const std::size_t frameBytes = sizeof(std::int16_t) * channels;
    std::vector<std::int16_t>& entry = converted_[clip.Id()];
    // For stereo, 4002 bytes are 1000 whole frames, so 2000 samples are kept and the last 2 bytes
    // dropped.
    entry.resize(outBytes / frameBytes * channels);
    std::memcpy(entry.data(), work.data(), entry.size() * sizeof(std::int16_t));
    if (entry.empty()) {
        converted_.erase(clip.Id());
        return nullptr;
    }
    return &entry;
}

int SdlAudioDevice::FreeSlot() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (v.voice != 0) continue;
        // A stopped voice's stream may still be opening. Storing a new future over that one would
        // wait for the task, so the slot is passed over until it is ready.
        if (v.opening.valid() && v.opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        return static_cast<int>(i);
    }
    return -1;
}

SdlAudioDevice::Voice* SdlAudioDevice::VoiceOf(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const SdlAudioDevice*>(this)->VoiceOf(voice));
}

const SdlAudioDevice::Voice* SdlAudioDevice::VoiceOf(VoiceId voice) const {
    if (voice == 0) return nullptr;
    const auto slot = static_cast<std::size_t>(voice & kSlotMask);
    // An old id fails here: once id 1024 has ended and slot 0 is reused with serial 2, the slot
    // holds 2048.
    if (slot >= voices_.size() || voices_[slot].voice != voice) return nullptr;
    return &voices_[slot];
}

}  // namespace eng
