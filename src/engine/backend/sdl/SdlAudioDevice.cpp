#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace eng {
namespace {
// A voice id carries its channel in the low bits and a serial above them, so
// a channel's next voice never answers to the previous one's id.
constexpr int kChannelBits = 10;
constexpr VoiceId kChannelMask = (1u << kChannelBits) - 1;
static_assert(SdlAudioDevice::MAX_CHANNELS <= (1 << kChannelBits));
constexpr int kChunkFrames = 1024;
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
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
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
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels_[static_cast<std::size_t>(channel)].volume = volume;
    ApplyVolume(channel);
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (!open_) return silent_.Stop(voice);
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[static_cast<std::size_t>(channel)].voice = 0;
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    if (!open_) return silent_.IsPlaying(voice);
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
    if (anyDirty_) {
        std::fill(dirtyGroups_.begin(), dirtyGroups_.end(), 0);
        anyDirty_ = false;
    }
}

int SdlAudioDevice::ChannelVolume(VoiceId voice) const {
    const int channel = open_ ? ChannelOf(voice) : -1;
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.Id()); it != chunks_.end()) return it->second.chunk;
    if (clip.FrameCount() == 0) return nullptr;

    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const bool isFloat = clip.Format() == SampleFormat::Float32;
    const void* source = isFloat ? static_cast<const void*>(clip.FloatSamples().data())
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
