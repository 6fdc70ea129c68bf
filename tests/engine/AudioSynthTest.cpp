/*
 * Checks the synthesizer by measuring the samples it makes, where 44100 samples are one second.
 * Tones are mixed into a track, effects then work on the whole track, and the result becomes a
 * clip. Pitch is judged by counting zero crossings and loudness by the root mean square over a
 * stretch of samples, so the tests do not depend on exact waveforms. Two example sounds run the
 * full chain, and the envelope is checked by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"

namespace {
using eng::Synth;
using eng::Tone;
using eng::Wave;

// Counts sign changes between neighbours, with zero taken as positive, so silence counts none. A
// steady tone gives two for each cycle. It starts at from + 1 because each step looks back one
// sample.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.f) != (s[i] < 0.f)) ++n;
    return n;
}

// The range must not be empty, as the sum is divided by its length.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

// The two example sounds: a rising pickup chime and a short looping riff.
eng::AudioClip Chime() {
    Tone tone;
    tone.wave = Wave::Triangle;
    tone.frequency = 880.f;
    tone.endFrequency = 1320.f;
    tone.duration = 0.08f;
    tone.envelope = {0.004f, 0.05f, 0.4f, 0.2f};
    return Synth(0.5f).Add(tone).Add(tone, 0.09f).Echo(0.11f, 0.35f, 0.4f).Normalize(0.8f).ToClip("chime");
}

eng::AudioClip Riff() {
    const eng::SynthNote notes[] = {{0.f, 60, 0.2f}, {0.25f, 64, 0.2f}, {0.5f, 67, 0.2f}, {0.75f, 72, 0.35f, 0.8f}};
    Tone lead;
    lead.wave = Wave::SoftSquare;
    lead.lowPass = 2500.f;
    lead.envelope = {0.01f, 0.1f, 0.5f, 0.3f};
    Tone bass;
    bass.wave = Wave::Sine;
    bass.envelope = {0.01f, 0.2f, 0.7f, 0.2f};
    const eng::SynthNote low[] = {{0.f, 36, 0.45f}, {0.5f, 43, 0.45f}};
    Synth left(1.f), right(1.f);
    // Looping is set before any note is mixed in. The last note starts at 0.75 s and lasts 0.35 s,
    // so it ends at 1.1 s and its rest has to wrap round to the start of the one-second track.
    for (Synth* track : {&left, &right}) track->SetLooping(true).Sequence(lead, notes).Sequence(bass, low);
    left.Reverb(0.5f, 0.3f).Normalize(0.7f);
    right.Echo(0.125f, 0.3f, 0.3f).Reverb(0.5f, 0.3f).Normalize(0.7f);
    return Synth::ToStereoClip("riff", left, right, eng::SampleFormat::Int16);
}

TEST(AudioSynthTest, EveryWaveSoundsAtItsPitchWithoutClicks) {
    const Wave waves[] = {Wave::Sine, Wave::Triangle, Wave::Square, Wave::SoftSquare, Wave::Saw};
    for (Wave wave : waves) {
        SCOPED_TRACE(static_cast<int>(wave));
        Tone tone;
        tone.wave = wave;
        tone.frequency = 441.f;
        tone.duration = 0.2f;
        tone.volume = 1.f;
        Synth synth(0.4f);
        synth.Add(tone);
        const auto& s = synth.Samples();
        EXPECT_LE(synth.Peak(), 1.1f);
        // From 0.1 to 0.2 s the attack is over and the note is still held.
        EXPECT_GT(Rms(s, 4410, 8820), 0.2f);
        // 0.1 s of steady note at 441 Hz crosses zero about 88 times.
        EXPECT_NEAR(ZeroCrossings(s, 4410, 8820), 88, 3);
        EXPECT_FLOAT_EQ(s.front(), 0.f);
        // Sample 14200 is at 0.32 s; the note is let go at 0.2 s.
        EXPECT_EQ(Rms(s, 14200, s.size()), 0.f) << "silent after the release";
        // The same tone must give the same samples bit for bit on a fresh track.
        Synth again(0.4f);
        EXPECT_EQ(again.Add(tone).Samples(), s);
    }
}

TEST(AudioSynthTest, GlideAndNoisePitch) {
    Tone up;
    up.frequency = 200.f;
    up.endFrequency = 800.f;
    up.duration = 0.4f;
    up.envelope = {0.001f, 0.f, 1.f, 0.f};
    Synth sweep(0.4f);
    sweep.Add(up);
    // The first and the last 0.1 s of the sweep. The factor below multiplies before it divides, so
    // integer rounding costs at most one crossing.
    const int early = ZeroCrossings(sweep.Samples(), 0, 4410);
    const int late = ZeroCrossings(sweep.Samples(), 13230, 17640);
    EXPECT_GT(late, early * 5 / 2);

    Tone rumble = up;
    rumble.wave = Wave::Noise;
    rumble.endFrequency = 0.f;
    Tone hiss = rumble;
    hiss.frequency = 44100.f;
    Synth low(0.4f), high(0.4f);
    low.Add(rumble);
    high.Add(hiss);
    EXPECT_LT(ZeroCrossings(low.Samples(), 0, 17640), ZeroCrossings(high.Samples(), 0, 17640) / 10);
    // Noise depends on its seed: all else equal, another seed must give other samples.
    Tone otherHiss = hiss;
    otherHiss.seed = 7;
    EXPECT_NE(Synth(0.4f).Add(otherHiss).Samples(), high.Samples());
}

TEST(AudioSynthTest, FiltersTakeAwayTheirSide) {
    Tone buzz;
    buzz.wave = Wave::Saw;
    buzz.frequency = 3000.f;
    buzz.volume = 1.f;
    buzz.duration = 0.3f;
    Synth bright(0.3f);
    bright.Add(buzz);
    // Taken before filtering, since the filter changes the track in place. Samples 2000 to 12000
    // leave out the tone's start and end.
    const float before = Rms(bright.Samples(), 2000, 12000);
    bright.LowPass(300.f);
    EXPECT_LT(Rms(bright.Samples(), 2000, 12000), before * 0.2f);

    Tone hum = buzz;
    hum.wave = Wave::Sine;
    hum.frequency = 40.f;
    Synth deep(0.3f);
    deep.Add(hum);
    const float low = Rms(deep.Samples(), 2000, 12000);
    deep.HighPass(2000.f);
    EXPECT_LT(Rms(deep.Samples(), 2000, 12000), low * 0.05f);
}

TEST(AudioSynthTest, LoopingTracksCarryTailsOverTheSeam) {
    Tone click;
    click.duration = 0.01f;
    click.envelope = {0.001f, 0.f, 1.f, 0.005f};
    for (bool looping : {false, true}) {
        SCOPED_TRACE(looping);
        // The second click lasts 0.01 s plus 0.005 s of release, from 0.49 to 0.505 s, so 0.005 s
        // runs over the end. The first click's echo falls at 0.55 s, which is 0.05 s after the
        // seam. Both lie in the 2646 samples (0.06 s) measured below. Without looping they are cut
        // off and the start stays exactly silent.
        Synth track(0.5f);
        track.SetLooping(looping).Add(click, 0.45f).Add(click, 0.49f).Echo(0.1f, 0.5f, 0.5f);
        // The second click runs over the end; its rest and the first click's echo land at the start.
        const float start = Rms(track.Samples(), 0, 2646);
        if (looping) {
            EXPECT_GT(start, 0.05f);
        } else {
            EXPECT_EQ(start, 0.f);
        }
    }
}

TEST(AudioSynthTest, ExampleClipsBecomeClipsOfTheirLength) {
    const eng::AudioClip chime = Chime();
    EXPECT_EQ(chime.Channels(), 1);
    EXPECT_FLOAT_EQ(chime.Length(), 0.5f);
    EXPECT_EQ(chime.Format(), eng::SampleFormat::Float32);
    const eng::AudioClip riff = Riff();
    EXPECT_EQ(riff.Channels(), 2);
    EXPECT_EQ(riff.Format(), eng::SampleFormat::Int16);
    EXPECT_EQ(riff.FrameCount(), 44100u);
    float peak = 0.f;
    // Channel 1 is the right track, normalized to 0.7 on its own; the tolerance leaves room for
    // rounding to 16 bits.
    for (std::size_t i = 0; i < riff.FrameCount(); ++i) peak = std::max(peak, std::abs(riff.Sample(i, 1)));
    EXPECT_NEAR(peak, 0.7f, 1e-3f);
    EXPECT_NE(riff.Int16Samples()[0], 0) << "the loop's start hears its own tail";
    // Three samples cannot be split into whole frames of two channels.
    EXPECT_THROW(eng::AudioClip("odd", 2, std::vector<float>(3)), std::invalid_argument);
}

TEST(AudioSynthTest, ReleaseStartsFromTheLevelReached) {
    // Attack 0.1 s, decay 0.1 s down to 0.5, release 0.2 s. Level takes the time and the moment of
    // letting go: at 0.15 s half the decay is done, which gives 0.75.
    const eng::Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(env.Level(0.05f, 1.f), 0.5f);
    EXPECT_FLOAT_EQ(env.Level(0.15f, 1.f), 0.75f);
    EXPECT_FLOAT_EQ(env.Level(0.5f, 1.f), 0.5f);
    EXPECT_FLOAT_EQ(env.Level(0.15f, 0.05f), 0.25f) << "let go during the attack: half of 0.5";
    // Let go at 0.05 s plus 0.2 s of release: silent from 0.25 s on, however low the release
    // began.
    EXPECT_FLOAT_EQ(env.Level(0.25f, 0.05f), 0.f);
}
}  // namespace
