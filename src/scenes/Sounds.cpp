#include "scenes/Sounds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/FreedMemory.h"
#include "engine/platform/Work.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthVoice.h"

namespace scenes {
namespace {
using eng::Synth;
using eng::Tone;
using eng::Wave;

// Peaks in linear terms: -3 dBFS for most effects, lower for the ones a
// player hears many times a second, the music well below both.
constexpr float EFFECT_PEAK = 0.708f;
constexpr float SOFT_EFFECT_PEAK = 0.5f;
constexpr float MUSIC_PEAK = 0.28f;

float Hz(int pitch) { return Synth::NoteFrequency(pitch); }

// A struck sound: a fast fall from the attack to `knee`, held until `ring`
// seconds, then a slower fade over `tail`. Two straight segments stand in
// for the curve of a real decay.
Tone Struck(Wave wave, float frequency, float fall, float knee, float tail, float volume, float ring = 0.f) {
    Tone t;
    t.wave = wave;
    t.frequency = frequency;
    t.envelope = {0.002f, fall, knee, tail};
    t.duration = std::max(ring, 0.002f + fall);
    t.volume = volume;
    return t;
}

Tone Glide(Tone t, float endFrequency) {
    t.endFrequency = endFrequency;
    return t;
}

Tone Filtered(Tone t, float lowPass) {
    t.lowPass = lowPass;
    return t;
}

// A small glass bell: a sine with a few partials that die faster than it.
void Bell(Synth& s, float frequency, float at, float volume, float length) {
    s.Add(Struck(Wave::Sine, frequency, 0.03f, 0.45f, length, volume), at);
    s.Add(Struck(Wave::Sine, frequency * 2.f, 0.02f, 0.3f, length * 0.45f, volume * 0.3f), at);
    s.Add(Struck(Wave::Sine, frequency * 3.01f, 0.01f, 0.2f, length * 0.25f, volume * 0.12f), at);
    s.Add(Struck(Wave::Sine, frequency * 4.23f, 0.008f, 0.1f, length * 0.12f, volume * 0.06f), at);
}

// A short burst of air at the start of a sound, the "tick" of a touch.
void Tick(Synth& s, float at, float volume, float brightness, std::uint32_t seed) {
    Tone t = Filtered(Struck(Wave::Noise, 16000.f, 0.004f, 0.f, 0.004f, volume), brightness);
    t.seed = seed;
    s.Add(t, at);
}

// Held as 16-bit samples: half the memory of floats, and what the device plays anyway.
eng::AudioClip Finish(Synth& s, const char* name, float peak) {
    return s.HighPass(40.f).Normalize(peak).ToClip(name, eng::SampleFormat::Int16);
}

// --- the interface ---

eng::AudioClip ButtonSound() {
    Synth s(0.14f);
    s.Add(Glide(Struck(Wave::Sine, 1150.f, 0.02f, 0.25f, 0.05f, 0.8f), 720.f));
    s.Add(Glide(Struck(Wave::Triangle, 2300.f, 0.01f, 0.1f, 0.02f, 0.12f), 1500.f));
    Tick(s, 0.f, 0.2f, 6000.f, 11);
    return Finish(s, "button", EFFECT_PEAK);
}

eng::AudioClip StartSound() {
    // A bright run up a major chord that rings on.
    Synth s(1.6f);
    constexpr std::array<int, 5> run{72, 76, 79, 84, 88};
    for (std::size_t i = 0; i < run.size(); ++i) {
        const float at = 0.06f * static_cast<float>(i);
        const float last = i + 1 == run.size() ? 1.6f : 1.f;
        s.Add(Filtered(Struck(Wave::SoftSquare, Hz(run[i]), 0.05f, 0.35f, 0.35f * last, 0.22f), 3200.f), at);
        Bell(s, Hz(run[i] + 12), at, 0.12f, 0.5f * last);
    }
    s.Add(Filtered(Struck(Wave::Triangle, Hz(48), 0.1f, 0.5f, 0.5f, 0.35f, 0.2f), 900.f), 0.24f);
    s.Echo(0.12f, 0.25f, 0.2f).Reverb(0.6f, 0.25f);
    return Finish(s, "start", EFFECT_PEAK);
}

eng::AudioClip PauseSound() {
    // Two soft notes stepping down: the game holds its breath.
    Synth s(0.8f);
    s.Add(Filtered(Struck(Wave::Triangle, Hz(79), 0.04f, 0.35f, 0.18f, 0.5f), 3000.f));
    s.Add(Struck(Wave::Sine, Hz(79 + 12), 0.02f, 0.2f, 0.1f, 0.12f));
    s.Add(Filtered(Struck(Wave::Triangle, Hz(74), 0.05f, 0.4f, 0.26f, 0.5f), 2600.f), 0.1f);
    s.Add(Struck(Wave::Sine, Hz(74 + 12), 0.02f, 0.2f, 0.12f, 0.1f), 0.1f);
    s.Reverb(0.4f, 0.2f);
    return Finish(s, "pause", EFFECT_PEAK);
}

eng::AudioClip GameOverSound() {
    // A falling minor line that settles on a long low note.
    Synth s(2.9f);
    struct Step {
        int pitch;
        float at;
        float hold;
    };
    constexpr std::array<Step, 4> line{{{67, 0.f, 0.16f}, {63, 0.22f, 0.16f}, {60, 0.44f, 0.16f}, {55, 0.66f, 0.7f}}};
    for (const Step& step : line) {
        Tone lead = Filtered(Struck(Wave::SoftSquare, Hz(step.pitch), 0.08f, 0.55f, 0.45f, 0.22f, step.hold), 1800.f);
        s.Add(lead, step.at);
        s.Add(Struck(Wave::Triangle, Hz(step.pitch - 12), 0.1f, 0.6f, 0.5f, 0.3f, step.hold), step.at);
    }
    // The last note sinks a little as it fades.
    s.Add(Glide(Struck(Wave::Sine, Hz(43), 0.2f, 0.6f, 0.9f, 0.45f, 0.6f), Hz(41)), 0.66f);
    s.Reverb(0.75f, 0.3f);
    return Finish(s, "gameOver", EFFECT_PEAK);
}

// --- the level ---

eng::AudioClip MoveSound() {
    // A light wooden tick, heard many times a round.
    Synth s(0.08f);
    s.Add(Glide(Struck(Wave::Triangle, 1560.f, 0.012f, 0.15f, 0.025f, 0.6f), 1250.f));
    s.Add(Struck(Wave::Sine, 780.f, 0.02f, 0.2f, 0.02f, 0.4f));
    Tick(s, 0.f, 0.15f, 7000.f, 21);
    return Finish(s, "moveX", SOFT_EFFECT_PEAK);
}

eng::AudioClip RotateSound() {
    // A quick upward flick with a glassy edge.
    Synth s(0.2f);
    s.Add(Glide(Struck(Wave::Sine, 700.f, 0.05f, 0.3f, 0.05f, 0.6f), 1400.f));
    s.Add(Filtered(Glide(Struck(Wave::Triangle, 1400.f, 0.04f, 0.2f, 0.04f, 0.2f), 2800.f), 5000.f));
    Bell(s, 2637.f, 0.03f, 0.1f, 0.1f);
    return Finish(s, "rotate", SOFT_EFFECT_PEAK);
}

eng::AudioClip ForceFallSound() {
    // A downward rush of air.
    Synth s(0.35f);
    Tone air;
    air.wave = Wave::Noise;
    air.frequency = 14000.f;
    air.envelope = {0.03f, 0.06f, 0.6f, 0.14f};
    air.duration = 0.1f;
    air.volume = 0.35f;
    air.lowPass = 2400.f;
    air.seed = 31;
    s.Add(air);
    s.Add(Glide(Struck(Wave::Sine, 540.f, 0.1f, 0.4f, 0.12f, 0.55f, 0.1f), 150.f));
    s.Add(Glide(Struck(Wave::Triangle, 1080.f, 0.05f, 0.2f, 0.06f, 0.1f), 300.f));
    s.LowPass(6000.f);
    return Finish(s, "forceY", SOFT_EFFECT_PEAK);
}

eng::AudioClip FixateSound() {
    // A soft thud with the clink of glass settling.
    Synth s(0.45f);
    s.Add(Glide(Struck(Wave::Sine, 170.f, 0.05f, 0.3f, 0.12f, 1.f), 75.f));
    s.Add(Filtered(Glide(Struck(Wave::Triangle, 340.f, 0.03f, 0.2f, 0.05f, 0.3f), 160.f), 1200.f));
    Tick(s, 0.f, 0.35f, 3000.f, 41);
    Bell(s, Hz(96), 0.005f, 0.1f, 0.22f);
    Bell(s, Hz(103), 0.035f, 0.05f, 0.16f);
    return Finish(s, "fixate", EFFECT_PEAK);
}

eng::AudioClip RemoveSound() {
    // Rows shattering into light: a bell run up the chord with a sparkle.
    Synth s(1.3f);
    constexpr std::array<int, 5> run{84, 88, 91, 96, 100};
    for (std::size_t i = 0; i < run.size(); ++i) Bell(s, Hz(run[i]), 0.045f * static_cast<float>(i), 0.3f, 0.5f);
    Tone sparkle = Filtered(Struck(Wave::Noise, 18000.f, 0.05f, 0.3f, 0.3f, 0.12f, 0.1f), 9000.f);
    sparkle.seed = 51;
    s.Add(sparkle, 0.02f);
    s.Add(Filtered(Glide(Struck(Wave::Triangle, Hz(60), 0.08f, 0.4f, 0.25f, 0.3f), Hz(72)), 1500.f));
    s.HighPass(200.f).Echo(0.09f, 0.3f, 0.3f).Reverb(0.55f, 0.25f);
    return Finish(s, "remove", EFFECT_PEAK);
}

eng::AudioClip CounterSound() {
    // One clear ping for each number of the count-down.
    Synth s(0.7f);
    Bell(s, Hz(81), 0.f, 0.6f, 0.4f);
    s.Add(Filtered(Struck(Wave::Triangle, Hz(69), 0.04f, 0.3f, 0.2f, 0.25f), 2000.f));
    s.Reverb(0.35f, 0.15f);
    return Finish(s, "counter", EFFECT_PEAK);
}

eng::AudioClip InformerSound() {
    // A gentle rising fifth that asks for attention.
    Synth s(1.f);
    s.Add(Filtered(Struck(Wave::Triangle, Hz(86), 0.05f, 0.35f, 0.3f, 0.4f), 4500.f));
    Bell(s, Hz(86), 0.f, 0.15f, 0.3f);
    s.Add(Filtered(Struck(Wave::Triangle, Hz(93), 0.05f, 0.35f, 0.4f, 0.4f), 4500.f), 0.13f);
    Bell(s, Hz(93), 0.13f, 0.15f, 0.4f);
    s.Echo(0.16f, 0.25f, 0.25f).Reverb(0.5f, 0.2f);
    return Finish(s, "informer", EFFECT_PEAK);
}

// --- the music ---

// What an instrument plays for one note: up to two tones over `seconds`; a
// tone that would ring longer is cut there.
struct Voicing {
    float seconds;
    std::array<Tone, 2> tones;
    std::size_t count;
};
using Render = Voicing (*)(int pitch, float duration);

Voicing PadNote(int pitch, float duration) {
    constexpr float release = 1.6f;
    Tone voice;
    voice.wave = Wave::Saw;
    voice.frequency = Hz(pitch);
    voice.envelope = {0.7f, 0.6f, 0.8f, release};
    voice.duration = duration;
    voice.volume = 0.1f;
    voice.lowPass = 1100.f;
    // A second voice a few cents sharp makes the chord breathe.
    Tone second = voice;
    second.wave = Wave::Triangle;
    second.frequency *= 1.0035f;
    second.volume = 0.14f;
    return {duration + release, {voice, second}, 2};
}

Voicing PluckNote(int pitch, float duration) {
    Tone pluck = Filtered(Struck(Wave::Triangle, Hz(pitch), 0.15f, 0.18f, 0.4f, 0.5f, duration), 3200.f);
    pluck.envelope.attack = 0.006f;
    // A faint octave above gives the pluck its glassy shine.
    return {duration + 0.4f, {pluck, Struck(Wave::Sine, Hz(pitch + 12), 0.05f, 0.15f, 0.15f, 0.12f)}, 2};
}

Voicing BassNote(int pitch, float duration) {
    Tone bass = Filtered(Struck(Wave::Triangle, Hz(pitch), 0.35f, 0.6f, 0.35f, 0.8f, duration), 420.f);
    bass.envelope.attack = 0.02f;
    return {duration + 0.35f, {bass, bass}, 1};
}

Voicing BellNote(int pitch, float duration) {
    Tone lead = Struck(Wave::Sine, Hz(pitch), 0.25f, 0.45f, 0.9f, 0.2f, duration);
    lead.envelope.attack = 0.01f;
    return {duration + 0.9f, {lead, Struck(Wave::Sine, Hz(pitch + 12), 0.06f, 0.2f, 0.3f, 0.05f)}, 2};
}

// Eight bars at 80 beats a minute, 24 seconds: a calm pad, a walking bass, a
// soft arpeggio with an echo and, in the second half, a bell melody.
constexpr float BEAT = 0.75f;
constexpr float BAR = 4.f * BEAT;
constexpr int BARS = 8;
constexpr float LENGTH = BAR * BARS;
// Longer than the reverb takes to die away (below -60 dB).
constexpr float REVERB_TAIL = 3.f;

struct Chord {
    std::array<int, 4> pad;  // voicing around middle C
    int bass;
    int bassSecond;  // the bass's note on the third beat
};

constexpr std::array<Chord, BARS> PROGRESSION{{
    {{53, 57, 60, 64}, 41, 48},  // Fmaj7
    {{52, 55, 59, 62}, 40, 47},  // Em7
    {{50, 53, 57, 60}, 38, 45},  // Dm7
    {{48, 52, 55, 59}, 36, 43},  // Cmaj7
    {{53, 57, 60, 64}, 41, 48},  // Fmaj7
    {{52, 55, 57, 60}, 45, 40},  // Am7
    {{53, 57, 60, 62}, 38, 45},  // Dm7
    {{50, 55, 60, 62}, 43, 38},  // Gsus4; its fourth falls to the third halfway
}};

// The melody of the second half, in beats from its first bar.
struct MelodyNote {
    float beat;
    int pitch;
    float beats;
};
constexpr std::array<MelodyNote, 12> MELODY{{{0.f, 81, 1.5f},
                                            {2.f, 79, 0.8f},
                                            {3.f, 76, 0.8f},
                                            {4.f, 76, 1.5f},
                                            {6.f, 79, 0.8f},
                                            {7.f, 81, 0.8f},
                                            {8.f, 77, 1.5f},
                                            {10.f, 76, 0.8f},
                                            {11.f, 74, 0.8f},
                                            {12.f, 74, 1.5f},
                                            {14.f, 72, 0.8f},
                                            {15.f, 71, 1.f}}};

enum Part { PADS, BASS, ARPEGGIO, MELODY_PART, PART_COUNT };
constexpr std::array<Render, PART_COUNT> INSTRUMENTS{PadNote, BassNote, PluckNote, BellNote};

struct Placed {
    Part part;
    int pitch;
    float at;
    float duration;
    float gain;
};

std::vector<Placed> Score() {
    std::vector<Placed> score;
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& chord = PROGRESSION[static_cast<std::size_t>(bar)];
        const float at = BAR * static_cast<float>(bar);
        for (int pitch : chord.pad) {
            if (bar == BARS - 1 && pitch == 60) {
                score.push_back({PADS, 60, at, BAR * 0.5f, 1.f});
                score.push_back({PADS, 59, at + BAR * 0.5f, BAR * 0.5f, 1.f});
            } else {
                score.push_back({PADS, pitch, at, BAR, 1.f});
            }
        }
        constexpr std::array<int, 8> pattern{0, 1, 2, 3, 4, 3, 2, 1};
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            const int index = pattern[step];
            const int pitch = index == 4 ? chord.pad[0] + 24 : chord.pad[static_cast<std::size_t>(index)] + 12;
            const float velocity = step == 0 ? 1.f : (step % 2 == 0 ? 0.75f : 0.6f);
            score.push_back({ARPEGGIO, pitch, at + BEAT * 0.5f * static_cast<float>(step), 0.16f, velocity});
        }
        score.push_back({BASS, chord.bass, at, BEAT * 1.8f, 1.f});
        score.push_back({BASS, chord.bassSecond, at + 2.f * BEAT, BEAT * 1.2f, 0.8f});
        score.push_back({BASS, chord.bass, at + 3.5f * BEAT, BEAT * 0.4f, 0.55f});
    }
    for (const MelodyNote& note : MELODY)
        score.push_back({MELODY_PART, note.pitch, BAR * 4.f + BEAT * note.beat, BEAT * note.beats, 1.f});
    return score;
}

// The music is made as it plays, a block at a time, and never held whole:
// the loop is the sum of five tracks (one per part, the pads split in two
// halves of the loop), the arpeggio and the melody each through an echo,
// and the sum through a room whose reverb rings past the end of the loop and
// is heard over its start, as it would when the loop repeats.
//
// Each sample is the loop's own and the same on every pass: at the start of
// every pass the echoes go on from where a first pass over the loop left
// them (a looping track carries its tail over the seam), the room starts
// quiet, and a second room rings out the tail from where the room stood at
// the end of the loop. Notes that ring over the seam carry on into the next
// pass; the first pass starts them part way.
constexpr std::size_t TRACKS = PART_COUNT + 1;
constexpr std::array<float, TRACKS> TRACK_GAINS{1.f, 0.38f, 0.8f, 1.25f, 1.f};
constexpr std::size_t MAX_NOTES_PER_TRACK = 32;

std::size_t TrackOf(const Placed& n) {
    return n.part == PADS && n.at >= LENGTH * 0.5f ? static_cast<std::size_t>(PART_COUNT)
                                                   : static_cast<std::size_t>(n.part);
}

std::optional<eng::EchoFilter> TrackEcho(std::size_t track) {
    if (track == ARPEGGIO) return eng::EchoFilter(BEAT * 0.75f, 0.35f, 0.3f);
    if (track == MELODY_PART) return eng::EchoFilter(BEAT, 0.3f, 0.25f);
    return std::nullopt;
}

eng::ReverbFilter Room() { return eng::ReverbFilter(0.8f, 0.35f); }

const std::size_t LOOP_SAMPLES = Synth::SampleIndex(LENGTH);
// The part of the room's reverb that rings past the loop's end.
const std::size_t TAIL_SAMPLES = Synth::SampleIndex(LENGTH + REVERB_TAIL) - LOOP_SAMPLES;

// Samples of each track made at a time: small as the music plays, large while
// the loop is learnt on helper threads.
constexpr std::size_t PLAY_BLOCK = 1024;
constexpr std::size_t LEARN_BLOCK = 16384;

struct ScoreNote {
    std::size_t order;   // in the score: a track adds its notes in this order
    std::size_t start;   // sample of the loop
    std::size_t length;  // samples
    float gain;
    Voicing voicing;
};

// One track as it plays: the notes sounding, in score order, and its echo.
class TrackVoices {
public:
    TrackVoices(const std::vector<ScoreNote>& notes, const std::optional<eng::EchoFilter>& echo)
        : notes_(notes), echo_(echo) {
        playing_.reserve(MAX_NOTES_PER_TRACK);
        // Notes that ring over the seam are heard at the start of the first pass too.
        for (const ScoreNote& note : notes)
            if (note.start + note.length > LOOP_SAMPLES) Begin(note, LOOP_SAMPLES - note.start);
    }

    // The track's samples from `position` of the loop on, out.size() of them
    // within one pass; blocks come one after another, and position 0 after
    // the loop's last sample. Each sample is the sum of the notes sounding,
    // in score order, through the echo.
    void Fill(std::size_t position, std::span<float> out, const std::optional<eng::EchoFilter>& echoAtStart) {
        if (position == 0) {
            next_ = 0;
            echo_ = echoAtStart;
        }
        std::fill(out.begin(), out.end(), 0.f);
        for (std::size_t done = 0; done < out.size();) {
            const std::size_t at = position + done;
            while (next_ < notes_.size() && notes_[next_].start == at) Begin(notes_[next_++], 0);
            // A run in which no note starts, ends or loses a tone.
            std::size_t run = std::min(out.size() - done, CHUNK);
            if (next_ < notes_.size() && notes_[next_].start > at) run = std::min(run, notes_[next_].start - at);
            for (const Playing& p : playing_) {
                run = std::min(run, p.note->length - p.played);
                for (std::size_t v = 0; v < p.note->voicing.count; ++v)
                    if (p.played < p.ends[v]) run = std::min(run, p.ends[v] - p.played);
            }
            Mix(out.subspan(done, run));
            std::erase_if(playing_, [](const Playing& p) { return p.played == p.note->length; });
            done += run;
        }
        if (echo_) echo_->Run(out);
    }

    [[nodiscard]] const std::optional<eng::EchoFilter>& Echo() const { return echo_; }

private:
    struct Playing {
        const ScoreNote* note;
        std::array<std::optional<eng::ToneVoice>, 2> voices;
        std::array<std::size_t, 2> ends;  // each tone is cut at the note's length
        std::size_t played = 0;
    };

    static constexpr std::size_t CHUNK = 512;

    // Adds the playing notes over a run in which none starts, ends or loses a tone.
    void Mix(std::span<float> out) {
        std::array<std::array<float, CHUNK>, 2> tones;
        for (Playing& p : playing_) {
            std::size_t sounding = 0;
            for (std::size_t v = 0; v < p.note->voicing.count; ++v)
                if (p.played < p.ends[v]) p.voices[v]->Fill(std::span(tones[sounding++].data(), out.size()));
            const float gain = p.note->gain;
            if (sounding == 1) {
                for (std::size_t k = 0; k < out.size(); ++k) out[k] += (0.f + tones[0][k]) * gain;
            } else if (sounding == 2) {
                for (std::size_t k = 0; k < out.size(); ++k) out[k] += (0.f + tones[0][k] + tones[1][k]) * gain;
            }
            p.played += out.size();
        }
    }

    // Starts a note `skip` samples in.
    void Begin(const ScoreNote& note, std::size_t skip) {
        Playing p{&note, {}, {}};
        for (std::size_t v = 0; v < note.voicing.count; ++v) {
            p.voices[v].emplace(note.voicing.tones[v]);
            p.ends[v] = std::min(p.voices[v]->Count(), note.length);
            std::array<float, CHUNK> skipped;
            for (std::size_t left = std::min(skip, p.ends[v]); left > 0;) {
                const std::size_t n = std::min(left, CHUNK);
                p.voices[v]->Fill(std::span(skipped.data(), n));
                left -= n;
            }
        }
        p.played = skip;
        auto at = std::find_if(playing_.begin(), playing_.end(),
                               [&note](const Playing& other) { return other.note->order > note.order; });
        playing_.insert(at, std::move(p));
    }

    const std::vector<ScoreNote>& notes_;
    std::optional<eng::EchoFilter> echo_;
    std::size_t next_ = 0;
    std::vector<Playing> playing_;
};

// What every stream of the music starts from. Learning it runs the loop two
// times and a bit (the tracks side by side): the first time fills the
// echoes, the second finds where the room stands at the loop's end and the
// peak, which sets the loop's level. It is learnt when the first stream
// opens, so a run that plays no sound never spends the time; a platform
// without threads may learn it before, a block at a time (PrepareStep).
class MusicSource : public eng::StreamSource {
public:
    // `work`: the threads the learning passes may use; it is kept until the
    // first stream opens, so what it refers to must live that long.
    explicit MusicSource(eng::Work work);
    [[nodiscard]] std::unique_ptr<eng::SampleStream> Open() const override;
    [[nodiscard]] bool PrepareStep() const override;

    eng::Work work;
    std::array<std::vector<ScoreNote>, TRACKS> notes;  // each by start
    std::array<std::optional<eng::EchoFilter>, TRACKS> echoes;  // at the start of a pass
    eng::ReverbFilter quietRoom = Room();
    eng::ReverbFilter roomAtEnd = Room();
    float gain = 1.f;  // brings the loop's peak to MUSIC_PEAK

private:
    struct Learning;
    // One block of the learning; true when it is done. `all`: the whole of
    // it at once, the tracks of the first pass on the helper threads.
    bool LearnStep(bool all);
    mutable std::once_flag opened_;
    std::unique_ptr<Learning> learning_;  // between the steps; null before the first and after the last
    bool learnt_ = false;
};

class MusicStream : public eng::SampleStream {
public:
    // `block`: how many samples of each track are made at a time.
    explicit MusicStream(const MusicSource& source, std::size_t block = PLAY_BLOCK) : source_(source), block_(block) {
        for (std::size_t t = 0; t < TRACKS; ++t) tracks_.emplace_back(source.notes[t], source.echoes[t]);
        for (std::vector<float>& samples : blocks_) samples.resize(block_);
    }

    // `count` samples of the loop from where the stream stands, before they
    // are brought to its level, within one pass; `use` sees each sample. The
    // tracks are made side by side, on helper threads when `parallel`.
    template <class Use>
    void Run(std::size_t count, bool parallel, Use&& use) {
        for (std::size_t done = 0; done < count;) {
            const std::size_t n = std::min(block_, count - done);
            auto track = [&](std::size_t t) {
                tracks_[t].Fill(position_, std::span(blocks_[t].data(), n), source_.echoes[t]);
            };
            if (parallel)
                source_.work.ParallelFor(TRACKS, track);
            else
                for (std::size_t t = 0; t < TRACKS; ++t) track(t);
            for (std::size_t k = 0; k < n; ++k) {
                std::array<float, TRACKS> tracks;
                for (std::size_t t = 0; t < TRACKS; ++t) tracks[t] = blocks_[t][k];
                use(Mix(tracks));
            }
            done += n;
        }
    }

    void Read(std::span<std::int16_t> samples) override {
        for (std::size_t done = 0; done < samples.size();) {
            // A block never runs over the loop's end.
            const std::size_t n = std::min(samples.size() - done, LOOP_SAMPLES - position_);
            std::int16_t* out = samples.data() + done;
            Run(n, false, [&](float s) {
                *out++ = static_cast<std::int16_t>(std::lround(std::clamp(s * source_.gain, -1.f, 1.f) * 32767.f));
            });
            done += n;
        }
    }

    [[nodiscard]] const std::optional<eng::EchoFilter>& Echo(std::size_t track) const { return tracks_[track].Echo(); }
    [[nodiscard]] const eng::ReverbFilter& RoomState() const { return room_; }

private:
    float Mix(const std::array<float, TRACKS>& tracks) {
        if (position_ == 0) {
            room_ = source_.quietRoom;
            tail_ = source_.roomAtEnd;
        }
        float dry = 0.f;
        for (std::size_t t = 0; t < TRACKS; ++t) dry += tracks[t] * TRACK_GAINS[t];
        float sample = 0.f;
        sample += room_.Step(dry);
        if (position_ < TAIL_SAMPLES) sample += tail_.Step(0.f);
        if (++position_ == LOOP_SAMPLES) position_ = 0;
        return sample;
    }

    const MusicSource& source_;
    std::size_t position_ = 0;
    const std::size_t block_;
    std::vector<TrackVoices> tracks_;
    std::array<std::vector<float>, TRACKS> blocks_;
    eng::ReverbFilter room_ = source_.quietRoom;
    eng::ReverbFilter tail_ = source_.roomAtEnd;
};

MusicSource::MusicSource(eng::Work work) : work(std::move(work)) {
    const std::vector<Placed> score = Score();
    for (std::size_t i = 0; i < score.size(); ++i) {
        const Placed& n = score[i];
        const Voicing voicing = INSTRUMENTS[n.part](n.pitch, n.duration);
        notes[TrackOf(n)].push_back({i, Synth::SampleIndex(n.at), Synth::SampleIndex(voicing.seconds), n.gain, voicing});
    }
    for (std::size_t t = 0; t < TRACKS; ++t) {
        std::stable_sort(notes[t].begin(), notes[t].end(),
                         [](const ScoreNote& a, const ScoreNote& b) { return a.start < b.start; });
        echoes[t] = TrackEcho(t);
    }
}

// Where the learning stands between two steps.
struct MusicSource::Learning {
    enum class Pass { Echoes, Loop, Tail };
    Pass pass = Pass::Echoes;
    std::size_t track = 0, at = 0;
    std::array<std::optional<eng::EchoFilter>, TRACKS> warmed;
    std::optional<TrackVoices> voices;
    std::vector<float> block;
    std::optional<MusicStream> stream;
    std::size_t heard = 0;
    float peak = 0.f;
};

bool MusicSource::LearnStep(bool all) {
    if (learnt_) return true;
    if (!learning_) {
        learning_ = std::make_unique<Learning>();
        learning_->warmed = echoes;
    }
    Learning& l = *learning_;
    // A track's first pass from `from`, `count` samples of it, in blocks.
    const auto warm = [this](std::size_t t, TrackVoices& voices, std::vector<float>& block, std::size_t from,
                             std::size_t count) {
        for (std::size_t j = from; j < from + count; j += LEARN_BLOCK)
            voices.Fill(j, std::span(block.data(), std::min(LEARN_BLOCK, LOOP_SAMPLES - j)), echoes[t]);
    };
    switch (l.pass) {
        case Learning::Pass::Echoes:
            if (all && l.track == 0 && l.at == 0) {
                work.ParallelFor(TRACKS, [&](std::size_t t) {
                    if (!echoes[t]) return;
                    TrackVoices voices(notes[t], echoes[t]);
                    std::vector<float> block(LEARN_BLOCK);
                    warm(t, voices, block, 0, LOOP_SAMPLES);
                    l.warmed[t] = voices.Echo();
                });
                l.track = TRACKS;
            }
            while (l.track < TRACKS && !echoes[l.track]) ++l.track;
            if (l.track < TRACKS) {
                if (!l.voices) {
                    l.voices.emplace(notes[l.track], echoes[l.track]);
                    l.block.resize(LEARN_BLOCK);
                }
                const std::size_t count = all ? LOOP_SAMPLES - l.at : std::min(LEARN_BLOCK, LOOP_SAMPLES - l.at);
                warm(l.track, *l.voices, l.block, l.at, count);
                l.at += count;
                if (l.at == LOOP_SAMPLES) {
                    l.warmed[l.track] = l.voices->Echo();
                    l.voices.reset();
                    l.at = 0;
                    ++l.track;
                }
                return all && LearnStep(all);
            }
            echoes = l.warmed;
            l.pass = Learning::Pass::Loop;
            l.stream.emplace(*this, LEARN_BLOCK);
            return all && LearnStep(all);
        case Learning::Pass::Loop: {
            // With the tail still quiet, this pass gives the loop's samples
            // past the tail's reach; the tail's stretch then gives the rest
            // of the peak.
            const std::size_t count = all ? LOOP_SAMPLES - l.at : std::min(LEARN_BLOCK, LOOP_SAMPLES - l.at);
            l.stream->Run(count, all, [&l](float s) {
                if (l.heard++ >= TAIL_SAMPLES) l.peak = std::max(l.peak, std::abs(s));
            });
            l.at += count;
            if (l.at < LOOP_SAMPLES) return false;
            roomAtEnd = l.stream->RoomState();
            l.stream.emplace(*this, LEARN_BLOCK);
            l.pass = Learning::Pass::Tail;
            l.at = 0;
            return all && LearnStep(all);
        }
        case Learning::Pass::Tail: {
            const std::size_t count = all ? TAIL_SAMPLES - l.at : std::min(LEARN_BLOCK, TAIL_SAMPLES - l.at);
            l.stream->Run(count, all, [&l](float s) { l.peak = std::max(l.peak, std::abs(s)); });
            l.at += count;
            if (l.at < TAIL_SAMPLES) return false;
            if (l.peak > 0.f) gain = MUSIC_PEAK / l.peak;
            learning_.reset();
            learnt_ = true;
            eng::ReturnFreedMemory();
            return true;
        }
    }
    return false;
}

bool MusicSource::PrepareStep() const { return const_cast<MusicSource*>(this)->LearnStep(false); }

std::unique_ptr<eng::SampleStream> MusicSource::Open() const {
    std::call_once(opened_, [this] { (void)const_cast<MusicSource*>(this)->LearnStep(true); });
    return std::make_unique<MusicStream>(*this);
}

eng::AudioClip Music(const eng::Work& work) {
    return eng::AudioClip("music", 1, LOOP_SAMPLES, std::make_unique<MusicSource>(work));
}
}  // namespace

eng::AudioClip Sounds::MakeMusic(const eng::Work& work) { return Music(work); }

const Sounds& Sounds::Get(const eng::Work& work) {
    static const Sounds sounds = [&work] {
        // The music takes longest; the effects render beside it when there
        // are threads, and after it when there are none.
        std::optional<eng::AudioClip> music;
        std::unique_ptr<eng::Worker> musicWorker = work.StartWorker("music", [&] { music.emplace(Music(work)); });
        if (!musicWorker) music.emplace(Music(work));
        constexpr std::array<eng::AudioClip (*)(), 11> effects{
            StartSound,   PauseSound,  GameOverSound, ButtonSound,  MoveSound,    ForceFallSound,
            RotateSound,  FixateSound, RemoveSound,   CounterSound, InformerSound};
        std::array<std::optional<eng::AudioClip>, effects.size()> clips;
        work.ParallelFor(effects.size(), [&](std::size_t i) { clips[i] = effects[i](); });
        if (musicWorker) musicWorker->Join();
        return Sounds{std::move(*clips[0]), std::move(*clips[1]), std::move(*clips[2]),  std::move(*clips[3]),
                      std::move(*clips[4]), std::move(*clips[5]), std::move(*clips[6]),  std::move(*clips[7]),
                      std::move(*clips[8]), std::move(*clips[9]), std::move(*clips[10]), std::move(*music)};
    }();
    // The synthesis threads freed their working buffers, which their
    // allocator arenas would otherwise keep for the whole run.
    static const bool trimmed = (eng::ReturnFreedMemory(), true);
    (void)trimmed;
    return sounds;
}

}  // namespace scenes
