/*
 * Mixes the game's sounds into the stereo float buffer that the web page pulls. Play adds a voice
 * to a shared list; the page's calls to vb_audio_mix advance the voices and drop those that have
 * ended, while Update advances the unstreamed ones when no mixing happened since its last call.
 * Streamed clips join the mix once their stream is open, which Play or the page's idle calls to
 * vb_audio_prepare bring about. The exported functions find the device through one static pointer.
 */
#include "engine/backend/web/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/web/WebPage.h"

namespace eng {
namespace {
WebAudioDevice* current = nullptr;
constexpr int kMaxMixFrames = 8192;
}  // namespace

WebAudioDevice::WebAudioDevice() {
    voices_.reserve(MAX_VOICES);
    streamScratch_.resize(static_cast<std::size_t>(kMaxMixFrames) * 2);
    current = this;
    vb_page_audio_open(AudioClip::SAMPLE_RATE);
}

WebAudioDevice::~WebAudioDevice() {
    // Cleared only by the device it points to, so destroying an older device leaves a newer one
    // connected.
    if (current == this) current = nullptr;
}

WebAudioDevice* WebAudioDevice::Current() { return current; }

void WebAudioDevice::SetGroupGain(int group, float gain) {
    if (group < 0) return;
    // Groups skipped over get the neutral gain: setting group 3 to 0.5 first gives 1, 1, 1, 0.5.
    if (static_cast<std::size_t>(group) >= gains_.size()) gains_.resize(static_cast<std::size_t>(group) + 1, 1.f);
    gains_[static_cast<std::size_t>(group)] = gain;
}

float WebAudioDevice::Gain(int group) const {
    return group >= 0 && static_cast<std::size_t>(group) < gains_.size() ? gains_[static_cast<std::size_t>(group)]
                                                                          : 1.f;
}

VoiceId WebAudioDevice::Play(const AudioClip& clip, const VoiceParams& params) {
    // Id 0 means nothing was started, which is why real ids begin at 1. Refusing empty clips also
    // keeps the modulo by the clip's length, in Skip and MixInto, from dividing by zero.
    if (voices_.size() >= MAX_VOICES || clip.FrameCount() == 0) return 0;
    Voice voice;
    voice.id = nextId_++;
    // Only the address is kept, so the clip must outlive the voice.
    voice.clip = &clip;
    if (clip.IsStreamed()) {
        // One preparation step is tried at once; if the stream is not ready after it, the page is
        // asked for idle time and PrepareIdleStep carries on.
        if (clip.PrepareStreamStep()) voice.stream = clip.OpenStream();
        else vb_page_want_idle();
    }
    voice.volume = params.volume;
    voice.group = params.group;
    voice.loop = params.loop;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

WebAudioDevice::Voice* WebAudioDevice::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const WebAudioDevice::Voice* WebAudioDevice::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void WebAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void WebAudioDevice::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool WebAudioDevice::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

bool WebAudioDevice::Skip(Voice& voice, std::size_t frames) {
    const std::size_t length = voice.clip->FrameCount();
    voice.frame += frames;
    if (voice.frame < length) return true;
    if (!voice.loop) return false;
    // The remainder keeps a loop in phase: at frame 900 of 1000, a skip of 250 lands on frame 150.
    voice.frame %= length;
    return true;
}

void WebAudioDevice::Update(const Clock& clock) {
    // Silent time (no sound allowed yet, or the page hidden): voices move on by the clock.
    if (lastUpdate_ >= 0.0 && mixedFrames_ == mixedAtUpdate_) {
        // An unchanged mixedFrames_ means the page pulled nothing since the last Update. A step of
        // 0.016 s then skips 705 frames. Streamed voices are left where they are, since their
        // position follows what was read from the stream.
        const double seconds = std::max(0.0, clock.realTime - lastUpdate_);
        const auto frames = static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE);
        std::erase_if(voices_, [frames](Voice& v) { return !v.clip->IsStreamed() && !Skip(v, frames); });
    }
    lastUpdate_ = clock.realTime;
    mixedAtUpdate_ = mixedFrames_;
}

void WebAudioDevice::MixInto(float* out, int frames) {
    // The upper bound matches streamScratch_, sized for this many stereo frames.
    frames = std::clamp(frames, 0, kMaxMixFrames);
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.f);
    mixedFrames_ += static_cast<std::uint64_t>(frames);
    for (Voice& v : voices_) {
        const float gain = v.volume * Gain(v.group);
        const int channels = v.clip->Channels();
        const std::size_t length = v.clip->FrameCount();
        if (v.clip->IsStreamed()) {
            if (!v.stream) continue;  // silent until it is prepared
            // A streamed clip (the music) starts over by itself.
            std::span<std::int16_t> samples(streamScratch_.data(), static_cast<std::size_t>(frames * channels));
            v.stream->Read(samples);
            for (int i = 0; i < frames; ++i) {
                const float l = samples[static_cast<std::size_t>(i * channels)] / 32768.f;
                const float r = channels == 2 ? samples[static_cast<std::size_t>(i * 2 + 1)] / 32768.f : l;
                out[i * 2] += l * gain;
                out[i * 2 + 1] += r * gain;
            }
            v.frame = (v.frame + static_cast<std::size_t>(frames)) % length;
            // A position below the block size after the modulo means the end was passed in this
            // block: 9800 + 512 in a clip of 10000 gives 312, so the voice ends. Without a wrap
            // the position is at least the block size.
            if (!v.loop && v.frame < static_cast<std::size_t>(frames)) v.clip = nullptr;
            continue;
        }
        for (int i = 0; i < frames; ++i) {
            // Tested before each read, so a clip that ends exactly with a block is dropped or
            // restarted in the next one.
            if (v.frame >= length) {
                if (!v.loop) {
                    v.clip = nullptr;
                    break;
                }
                v.frame = 0;
            }
            const float l = v.clip->Sample(v.frame, 0);
            const float r = channels == 2 ? v.clip->Sample(v.frame, 1) : l;
            out[i * 2] += l * gain;
            out[i * 2 + 1] += r * gain;
            ++v.frame;
        }
    }
    // Ended voices are marked by a null clip and erased only after the loop, since erasing inside
    // it would invalidate the iteration. No marked voice may remain, because the other methods use
    // the clip unchecked.
    std::erase_if(voices_, [](const Voice& v) { return v.clip == nullptr; });
    // Limited after summing, as several voices together can exceed the range of -1 to 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

bool WebAudioDevice::PrepareIdleStep() {
    for (Voice& v : voices_) {
        if (v.stream || !v.clip->IsStreamed()) continue;
        if (v.clip->PrepareStreamStep()) v.stream = v.clip->OpenStream();
        // True even when this step opened the stream, so the page asks again and further waiting
        // voices get their turn.
        return true;
    }
    return false;
}

}  // namespace eng

// The page's idle moment: one step of a stream's preparation; 0 when nothing is left.
extern "C" EMSCRIPTEN_KEEPALIVE int vb_audio_prepare() {
    eng::WebAudioDevice* device = eng::WebAudioDevice::Current();
    return device && device->PrepareIdleStep() ? 1 : 0;
}

// The page's sound asks for the next frames.
extern "C" EMSCRIPTEN_KEEPALIVE float* vb_audio_mix(int frames) {
    // Static so that the returned pointer stays valid after the call; the next call overwrites the
    // samples and may move them, so the page has to take them before then.
    static std::vector<float> buffer;
    buffer.resize(static_cast<std::size_t>(std::max(frames, 0)) * 2);
    if (eng::WebAudioDevice* device = eng::WebAudioDevice::Current()) device->MixInto(buffer.data(), frames);
    else std::fill(buffer.begin(), buffer.end(), 0.f);
    return buffer.data();
}
