/*
 * Holds a clip's samples as floats, as 16-bit integers or behind a stream source, and answers for
 * length and samples whichever it is. Each constructor moves its data into place, takes a fresh id
 * and then runs Check, so bad arguments throw out of the constructor. A set source_ is what makes
 * a clip streamed, and the accessors test it first.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <stdexcept>

namespace eng {
namespace {
std::uint32_t NextClipId() {
    // Atomic so clips built on different threads get different ids; relaxed order is enough
    // because nothing but uniqueness depends on it.
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), id_(NextClipId()), channels_(channels), sampleRate_(sampleRate),
      format_(SampleFormat::Float32), floats_(std::move(samples)) {
    Check(floats_.size());
}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)), id_(NextClipId()), channels_(channels), sampleRate_(sampleRate),
      format_(SampleFormat::Int16), ints_(std::move(samples)) {
    Check(ints_.size());
}

AudioClip::AudioClip(std::string name, int channels, std::size_t frames, std::unique_ptr<const StreamSource> source,
                     int sampleRate)
    : name_(std::move(name)), id_(NextClipId()), channels_(channels), sampleRate_(sampleRate),
      format_(SampleFormat::Int16), streamedFrames_(frames), source_(std::move(source)) {
    // A streamed clip has no samples to count; 0 passes the whole-frame test, leaving channels and
    // rate to be checked.
    Check(0);
    if (!source_) throw std::invalid_argument("audio clip \"" + name_ + "\": no stream source");
}

std::unique_ptr<SampleStream> AudioClip::OpenStream() const { return source_ ? source_->Open() : nullptr; }

bool AudioClip::PrepareStreamStep() const { return !source_ || source_->PrepareStep(); }

void AudioClip::Check(std::size_t sampleCount) const {
    // Must come before the remainder below, which would divide by zero for 0 channels.
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip \"" + name_ + "\": channels must be 1 or 2");
    if (sampleRate_ < 1) throw std::invalid_argument("audio clip \"" + name_ + "\": bad sample rate");
    if (sampleCount % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip \"" + name_ + "\": samples are not whole frames");
}

std::size_t AudioClip::FrameCount() const {
    if (source_) return streamedFrames_;
    const std::size_t count = format_ == SampleFormat::Float32 ? floats_.size() : ints_.size();
    return count / static_cast<std::size_t>(channels_);
}

float AudioClip::Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate_); }

float AudioClip::Sample(std::size_t frame, int channel) const {
    if (source_) return 0.f;
    // Samples are interleaved: frame 3, channel 1 of a stereo clip is index 7. The index is not
    // range-checked.
    const std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    if (format_ == SampleFormat::Float32) return floats_[i];
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    return static_cast<float>(ints_[i]) / 32768.f;
}

}  // namespace eng
