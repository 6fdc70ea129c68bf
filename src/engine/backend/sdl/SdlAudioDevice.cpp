#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// A voice id carries its channel in the low bits and a serial above them, so
// a channel's next voice never answers to the previous one's id.
constexpr int kChannelBits = 10;
constexpr VoiceId kChannelMask = (1u << kChannelBits) - 1;
static_assert(SdlAudioDevice::MAX_CHANNELS <= (1 << kChannelBits));
constexpr int kChunkFrames = 1024;
// Stream voices sit above the channels' ids, so the two never answer to each other's.
constexpr VoiceId kStreamBit = 1u << (kChannelBits - 1);
static_assert(SdlAudioDevice::MAX_CHANNELS <= static_cast<int>(kStreamBit));
constexpr std::size_t kStreamBlockFrames = 1024;
}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    std::string failure;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
    } else {
        audioStarted_ = true;
        if (Mix_OpenAudio(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 2, kChunkFrames) != 0) failure = Mix_GetError();
        else open_ = true;
    }
    if (!open_) {
        Log::Info("Audio: no sound device, playing silently (" + failure + ")");
        return;
    }
    Mix_AllocateChannels(INITIAL_CHANNELS);
    channels_.resize(INITIAL_CHANNELS);
    Mix_QuerySpec(&outRate_, &outFormat_, &outChannels_);
    streamScratch_.resize(kStreamBlockFrames * 2);
    Mix_HookMusic(&SdlAudioDevice::MixStreams, this);
}

SdlAudioDevice::~SdlAudioDevice() {
    for (StreamVoice& s : streams_)
        if (s.opening.valid()) s.opening.wait();
    if (open_) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        // The chunks do not own their samples (they point into Chunk::data).
        for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetGroupGain(int group, float gain) {
    silent_.SetGroupGain(group, gain);
    if (group < 0) return;
    const auto index = static_cast<std::size_t>(group);
    if (index >= gains_.size()) {
        gains_.resize(index + 1, 1.f);
        dirtyGroups_.resize(index + 1, 0);
    }
    if (gains_[index] == gain) return;
    gains_[index] = gain;
    dirtyGroups_[index] = 1;
    anyDirty_ = true;
}

float SdlAudioDevice::Gain(int group) const {
    if (group < 0 || static_cast<std::size_t>(group) >= gains_.size()) return 1.f;
    return gains_[static_cast<std::size_t>(group)];
}

VoiceId SdlAudioDevice::Play(const AudioClip& clip, const VoiceParams& params) {
    if (!open_) return silent_.Play(clip, params);
    if (CanStream(clip)) return PlayStream(clip, params);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) return 0;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c.voice = (nextSerial_++ << kChannelBits) | static_cast<VoiceId>(channel);
    c.group = params.group;
    c.volume = params.volume;
    // The volume goes on before the sound starts, so its first samples are not heard at the old level.
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
        c.voice = 0;
        return 0;
    }
    return c.voice;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (!open_) return silent_.SetVolume(voice, volume);
    if (StreamVoice* s = StreamOf(voice)) {
        s->volume = volume;
        return ApplyStreamVolume(*s);
    }
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels_[static_cast<std::size_t>(channel)].volume = volume;
    ApplyVolume(channel);
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (!open_) return silent_.Stop(voice);
    if (StreamVoice* s = StreamOf(voice)) return EndStream(*s);
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[static_cast<std::size_t>(channel)].voice = 0;
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    if (!open_) return silent_.IsPlaying(voice);
    if (const StreamVoice* s = StreamOf(voice)) return !s->done.load(std::memory_order_acquire);
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::Update(const Clock& clock) {
    if (!open_) return silent_.Update(clock);
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.voice == 0) continue;
        if (Mix_Playing(static_cast<int>(i)) == 0) {
            c.voice = 0;
            continue;
        }
        if (anyDirty_ && c.group >= 0 && dirtyGroups_[static_cast<std::size_t>(c.group)])
            ApplyVolume(static_cast<int>(i));
    }
    for (StreamVoice& s : streams_) {
        if (s.voice == 0) continue;
        if (s.done.load(std::memory_order_acquire)) EndStream(s);
        else if (anyDirty_ && s.group >= 0 && dirtyGroups_[static_cast<std::size_t>(s.group)]) ApplyStreamVolume(s);
    }
    if (anyDirty_) {
        std::fill(dirtyGroups_.begin(), dirtyGroups_.end(), 0);
        anyDirty_ = false;
    }
}

int SdlAudioDevice::ChannelVolume(VoiceId voice) const {
    if (const StreamVoice* s = open_ ? StreamOf(voice) : nullptr) return s->level.load(std::memory_order_relaxed);
    const int channel = open_ ? ChannelOf(voice) : -1;
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

bool SdlAudioDevice::CanStream(const AudioClip& clip) const {
    return clip.IsStreamed() && outFormat_ == AUDIO_S16SYS && outRate_ == clip.SampleRate() &&
           (outChannels_ == clip.Channels() || (clip.Channels() == 1 && outChannels_ == 2));
}

VoiceId SdlAudioDevice::PlayStream(const AudioClip& clip, const VoiceParams& params) {
    auto free = std::find_if(streams_.begin(), streams_.end(), [](const StreamVoice& s) {
        return s.voice == 0 && (!s.opening.valid() || s.opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    });
    if (free == streams_.end()) return 0;
    StreamVoice& s = *free;
    const auto slot = static_cast<std::size_t>(free - streams_.begin());
    const VoiceId voice = (nextSerial_++ << kChannelBits) | kStreamBit | static_cast<VoiceId>(slot);
    s.group = params.group;
    s.volume = params.volume;
    s.loop = params.loop;
    s.channels = clip.Channels();
    s.framesLeft = clip.FrameCount();
    s.done.store(false, std::memory_order_relaxed);
    ApplyStreamVolume(s);
    {
        std::lock_guard<std::mutex> hold(streamLock_);
        s.voice = voice;
    }
    // The first stream of a clip may take a while to open (the music learns
    // where it starts); it opens beside the game, and the voice is silent
    // until then, so no frame waits for it.
    s.opening = std::async(std::launch::async, [this, &clip, slot, voice] {
        std::unique_ptr<SampleStream> stream = clip.OpenStream();
        std::lock_guard<std::mutex> hold(streamLock_);
        StreamVoice& target = streams_[slot];
        if (target.voice != voice) return;  // stopped meanwhile; the stream goes with this thread
        if (stream) target.stream = std::move(stream);
        else target.done.store(true, std::memory_order_release);
    });
    return voice;
}

SdlAudioDevice::StreamVoice* SdlAudioDevice::StreamOf(VoiceId voice) {
    return const_cast<StreamVoice*>(static_cast<const SdlAudioDevice*>(this)->StreamOf(voice));
}

const SdlAudioDevice::StreamVoice* SdlAudioDevice::StreamOf(VoiceId voice) const {
    if (voice == 0 || !(voice & kStreamBit)) return nullptr;
    const auto slot = static_cast<std::size_t>(voice & (kStreamBit - 1));
    if (slot >= streams_.size() || streams_[slot].voice != voice) return nullptr;
    return &streams_[slot];
}

void SdlAudioDevice::ApplyStreamVolume(StreamVoice& s) const {
    const float level = std::clamp(s.volume * Gain(s.group), 0.f, 1.f);
    s.level.store(static_cast<int>(std::lround(level * MIX_MAX_VOLUME)), std::memory_order_relaxed);
}

void SdlAudioDevice::EndStream(StreamVoice& s) {
    std::unique_ptr<SampleStream> ended;
    {
        std::lock_guard<std::mutex> hold(streamLock_);
        ended = std::move(s.stream);
        s.voice = 0;
    }
    s.done.store(true, std::memory_order_release);
}

void SdlAudioDevice::MixStreams(void* device, std::uint8_t* out, int bytes) {
    auto& self = *static_cast<SdlAudioDevice*>(device);
    std::lock_guard<std::mutex> hold(self.streamLock_);
    const auto outChannels = static_cast<std::size_t>(self.outChannels_);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * outChannels);
    auto* samples = reinterpret_cast<std::int16_t*>(out);
    for (StreamVoice& s : self.streams_) {
        if (!s.stream || s.done.load(std::memory_order_relaxed)) continue;
        const int level = s.level.load(std::memory_order_relaxed);
        const auto channels = static_cast<std::size_t>(s.channels);
        for (std::size_t done = 0; done < frames;) {
            std::size_t n = std::min(frames - done, kStreamBlockFrames);
            if (!s.loop) n = std::min(n, s.framesLeft);
            if (n == 0) {
                s.done.store(true, std::memory_order_release);
                break;
            }
            const std::span<std::int16_t> block(self.streamScratch_.data(), n * channels);
            s.stream->Read(block);
            if (!s.loop) s.framesLeft -= n;
            for (std::size_t f = 0; f < n; ++f)
                for (std::size_t c = 0; c < outChannels; ++c) {
                    std::int16_t& o = samples[(done + f) * outChannels + c];
                    // A mono voice sounds the same sample on both sides.
                    const int in = block[f * channels + (channels == 1 ? 0 : c)];
                    o = static_cast<std::int16_t>(std::clamp(o + in * level / MIX_MAX_VOLUME, -32768, 32767));
                }
            done += n;
        }
    }
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.Id()); it != chunks_.end()) return it->second.chunk;
    if (clip.FrameCount() == 0) return nullptr;

    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const bool isFloat = clip.Format() == SampleFormat::Float32;
    // A streamed clip the output cannot take a block at a time is read whole.
    std::vector<std::int16_t> streamed;
    if (clip.IsStreamed()) {
        streamed.resize(clip.FrameCount() * static_cast<std::size_t>(clip.Channels()));
        clip.OpenStream()->Read(streamed);
    }
    const void* source = isFloat ? static_cast<const void*>(clip.FloatSamples().data())
                                 : clip.IsStreamed() ? static_cast<const void*>(streamed.data())
                                                     : static_cast<const void*>(clip.Int16Samples().data());
    const std::size_t bytes = clip.FrameCount() * static_cast<std::size_t>(clip.Channels()) *
                              (isFloat ? sizeof(float) : sizeof(std::int16_t));
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, isFloat ? AUDIO_F32SYS : AUDIO_S16SYS,
                                         static_cast<Uint8>(clip.Channels()), clip.SampleRate(), format,
                                         static_cast<Uint8>(channels), rate);
    if (needed < 0) {
        Log::Info("Audio: cannot convert clip \"" + clip.Name() + "\" (" + SDL_GetError() + ")");
        return nullptr;
    }
    Chunk& entry = chunks_[clip.Id()];
    entry.data.resize(bytes * static_cast<std::size_t>(needed ? cvt.len_mult : 1));
    std::memcpy(entry.data.data(), source, bytes);
    if (needed) {
        cvt.buf = entry.data.data();
        cvt.len = static_cast<int>(bytes);
        SDL_ConvertAudio(&cvt);
        entry.data.resize(static_cast<std::size_t>(cvt.len_cvt));
        // The conversion needed room for len_mult times the clip; keep only the result.
        entry.data.shrink_to_fit();
    }
    entry.chunk = Mix_QuickLoad_RAW(entry.data.data(), static_cast<Uint32>(entry.data.size()));
    if (!entry.chunk) {
        chunks_.erase(clip.Id());
        return nullptr;
    }
    return entry.chunk;
}

int SdlAudioDevice::FreeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == 0 || Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
    const int count = static_cast<int>(channels_.size());
    if (count >= MAX_CHANNELS) return -1;
    const int grown = std::min(count * 2, MAX_CHANNELS);
    Mix_AllocateChannels(grown);
    channels_.resize(static_cast<std::size_t>(grown));
    return count;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const auto channel = static_cast<std::size_t>(voice & kChannelMask);
    if (channel >= channels_.size() || channels_[channel].voice != voice) return -1;
    return static_cast<int>(channel);
}

void SdlAudioDevice::ApplyVolume(int channel) {
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    const float level = std::clamp(c.volume * Gain(c.group), 0.f, 1.f);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

}  // namespace eng
