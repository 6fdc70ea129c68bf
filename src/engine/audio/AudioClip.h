#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

enum class SampleFormat { Float32, Int16 };

// The frames of a streamed clip, read in order as interleaved 16-bit samples;
// after the clip's last frame it starts over at the first. Read runs on
// whichever thread plays the sound (the device's mixing thread), one reader
// per stream.
class SampleStream {
public:
    virtual ~SampleStream() = default;
    // Fills the whole span, a whole number of frames.
    virtual void Read(std::span<std::int16_t> samples) = 0;
};

// What a streamed clip is made from. Open may be called from any thread; every
// stream it opens starts at the clip's first frame and yields the same samples.
class StreamSource {
public:
    virtual ~StreamSource() = default;
    [[nodiscard]] virtual std::unique_ptr<SampleStream> Open() const = 0;
    // Does a small step of what the first Open would do before it can return
    // (a platform without threads spreads that over its idle moments instead
    // of stopping the page for it); true once nothing is left, when Open
    // returns at once. Called on the thread that opens; what Open yields is
    // the same however the work was split.
    [[nodiscard]] virtual bool PrepareStep() const { return true; }
};

// A sound: interleaved PCM frames, mono or stereo, made by the game's own
// code (see Synth), held in memory or made as it plays (streamed). Float samples lie in [-1, 1]. A clip is an
// asset: it must outlive every source that points at it, which is why the
// audio system can own them (AudioSystem::AddClip). Each clip has a process-
// wide id by which devices cache their converted copies.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Throws std::invalid_argument for a channel count other than 1 or 2, a
    // sample count that is not a whole number of frames, or a rate below 1.
    AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate = SAMPLE_RATE);
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples, int sampleRate = SAMPLE_RATE);
    // A clip made as it plays, in 16-bit samples: a long piece (the music)
    // never held whole. Throws like the others, and for a source of nothing.
    AudioClip(std::string name, int channels, std::size_t frames, std::unique_ptr<const StreamSource> source,
              int sampleRate = SAMPLE_RATE);
    AudioClip(AudioClip&&) noexcept = default;
    AudioClip& operator=(AudioClip&&) noexcept = default;
    // Copies would share an id while their samples could drift apart.
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] std::uint32_t Id() const { return id_; }
    [[nodiscard]] int Channels() const { return channels_; }
    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    [[nodiscard]] SampleFormat Format() const { return format_; }
    [[nodiscard]] std::size_t FrameCount() const;
    // Seconds.
    [[nodiscard]] float Length() const;
    [[nodiscard]] bool IsStreamed() const { return source_ != nullptr; }
    // A reader at the clip's first frame; nullptr for a clip held in memory.
    [[nodiscard]] std::unique_ptr<SampleStream> OpenStream() const;
    // StreamSource::PrepareStep of a streamed clip; true for any other.
    [[nodiscard]] bool PrepareStreamStep() const;
    // The samples in the clip's own format; the other span is empty (both for
    // a streamed clip).
    [[nodiscard]] std::span<const float> FloatSamples() const { return floats_; }
    [[nodiscard]] std::span<const std::int16_t> Int16Samples() const { return ints_; }
    // One sample as a float in [-1, 1], whatever the format; a streamed clip
    // answers 0 (read it through OpenStream).
    [[nodiscard]] float Sample(std::size_t frame, int channel) const;

private:
    void Check(std::size_t sampleCount) const;

    std::string name_;
    std::uint32_t id_;
    int channels_;
    int sampleRate_;
    SampleFormat format_;
    std::vector<float> floats_;
    std::vector<std::int16_t> ints_;
    std::size_t streamedFrames_ = 0;
    std::unique_ptr<const StreamSource> source_;
};

}  // namespace eng
