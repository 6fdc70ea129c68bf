/*
 * Keeps a table of the voices that sources have started and holds it in step with the device that
 * sounds them. StartVoice adds a row once the device has accepted the sound; Update, StopVoices
 * and SetDevice take rows out. Rows hold plain pointers to source and clip, so a source has to
 * leave through StopVoices before it dies. Mixer levels travel separately, through OnLevelChanged,
 * so a row's volume never includes its group's gain.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/audio/NullAudioDevice.h"

namespace eng {
namespace {
constexpr std::size_t kReservedVoices = 64;

// Volume 0.8 at scale 1.5 gives 1.2 and is cut to 1; louder than that takes group gain.
float SourceVolume(const AudioSource& source, float scale) { return std::clamp(source.volume * scale, 0.f, 1.f); }
}  // namespace

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {
    voices_.reserve(kReservedVoices);
    mixer_.AddGroup(MUSIC_GROUP);
    mixer_.AddGroup(EFFECTS_GROUP);
}

// The device goes first: it may read the clips' samples where they lie until it closes.
AudioSystem::~AudioSystem() { device_.reset(); }

void AudioSystem::Update(const Clock& clock) {
    now_ = clock.realTime;
    device_->Update(clock);
    // Runs after the device's own Update, so a voice that ended this frame loses its row in the
    // same frame.
    std::erase_if(voices_, [this](Voice& v) {
        if (!device_->IsPlaying(v.id)) return true;
        // A source switched off through its `enabled` flag gets no hook.
        if (!v.owner->IsActiveAndEnabled()) {
            device_->Stop(v.id);
            return true;
        }
        const float volume = SourceVolume(*v.owner, v.volumeScale);
        if (volume != v.appliedVolume) {
            v.appliedVolume = volume;
            device_->SetVolume(v.id, volume);
        }
        return false;
    });
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<NullAudioDevice>();
    // The ids in the table belong to the old device, so they are stopped before it is replaced.
    for (const Voice& v : voices_) device_->Stop(v.id);
    device_ = std::move(device);
    // The new device has heard no levels yet; they must arrive before the loops below start on it.
    for (std::size_t g = 0; g < mixer_.GroupCount(); ++g)
        device_->SetGroupGain(static_cast<int>(g), mixer_.Gain(static_cast<int>(g)));
    // StartVoice appends to voices_, so the old rows are moved aside before looping over them.
    std::vector<Voice> old;
    old.swap(voices_);
    voices_.reserve(kReservedVoices);
    for (const Voice& v : old)
        if (v.main && v.owner->loop && v.owner->clip) StartVoice(*v.owner, *v.owner->clip, v.volumeScale, true, now_);
}

const AudioClip& AudioSystem::AddClip(AudioClip clip) {
    // Clips sit behind pointers, so growth of the vector moves the pointers and leaves handed-out
    // references valid.
    clips_.push_back(std::make_unique<AudioClip>(std::move(clip)));
    return *clips_.back();
}

const AudioClip* AudioSystem::FindClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

VoiceId AudioSystem::StartVoice(const AudioSource& owner, const AudioClip& clip, float volumeScale, bool main,
                                double time) {
    VoiceParams params;
    params.volume = SourceVolume(owner, volumeScale);
    params.group = ResolveGroup(owner.outputGroup);
    if (params.group >= 0) params.groupName = mixer_.GroupName(params.group);
    params.loop = main && owner.loop;
    params.time = time;
    const VoiceId id = device_->Play(clip, params);
    // An id of 0 means the device refused the sound, and no row is made for it.
    if (id != 0) voices_.push_back({id, &owner, &clip, params.group, volumeScale, params.volume, main});
    return id;
}

void AudioSystem::ListVoices(std::vector<VoiceActivity>& out) const {
    for (const Voice& v : voices_) {
        if (!device_->IsPlaying(v.id)) continue;
        const std::string_view group = v.group >= 0 ? std::string_view(mixer_.GroupName(v.group)) : std::string_view();
        out.push_back({v.clip->Name(), group, v.appliedVolume * mixer_.Gain(v.group), v.main && v.owner->loop});
    }
}

// With mainOnly set, one-shots of the same source ring on while Play restarts its main sound.
void AudioSystem::StopVoices(const AudioSource& owner, bool mainOnly) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.owner != &owner || (mainOnly && !v.main)) return false;
        device_->Stop(v.id);
        return true;
    });
}

bool AudioSystem::HasVoices(const AudioSource& owner) const {
    // Asks the device too, since a finished voice keeps its row until the next Update.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.owner == &owner && device_->IsPlaying(v.id); });
}

void AudioSystem::OnLevelChanged(int group) {
    if (device_) device_->SetGroupGain(group, mixer_.Gain(group));
}

int AudioSystem::ResolveGroup(std::string_view name) {
    if (name.empty()) return -1;
    const int group = mixer_.FindGroup(name);
    // Each unknown name is logged once, however many sounds are routed to it.
    if (group < 0 && std::find(reportedGroups_.begin(), reportedGroups_.end(), name) == reportedGroups_.end()) {
        // A scene routed a source to a group the mixer lacks: it plays at full gain.
        reportedGroups_.emplace_back(name);
        Log::Info("Audio: no mixer group \"" + std::string(name) + "\"");
    }
    return group;
}

}  // namespace eng
