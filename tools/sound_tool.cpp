// Renders every clip of the game to WAV files and prints its levels, so the
// sounds can be listened to and checked without starting the game.
//
//   vb-sound-tool [FOLDER]   (default: the current folder)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "scenes/Sounds.h"

namespace {
// Writes the low byte first, the order WAV files use, whatever the machine's own order: 0x1234
// goes out as 34 12.
void Put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}
// The low half goes first, so all four bytes end up little-endian: 44100 (0xAC44) becomes 44 AC 00
// 00.
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Writes a 44-byte header, then the samples frame by frame with the channels interleaved. The
// sizes in the header are worked out before any sample is written, so the loop must write exactly
// dataBytes bytes.
bool WriteWav(const eng::AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto channels = static_cast<std::uint16_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.FrameCount() * channels * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, followed by bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::size_t f = 0; f < clip.FrameCount(); ++f)
        for (int c = 0; c < channels; ++c) {
            // Without the clamp a sample of 1.5 would scale to 49151, which wraps to -16385 in 16
            // bits, a loud crack.
            const float s = std::clamp(clip.Sample(f, c), -1.f, 1.f);
            // Going through int16_t keeps the sign in two's complement: -1 is written as FF FF.
            Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.f))));
        }
    return static_cast<bool>(out);
}

// A streamed clip read into memory, so it can be measured and written like the others.
eng::AudioClip Held(const eng::AudioClip& clip) {
    // Holds every channel of every frame, and starts as zeros, which are silence.
    std::vector<std::int16_t> samples(clip.FrameCount() * static_cast<std::size_t>(clip.Channels()));
    const auto begin = std::chrono::steady_clock::now();
    auto stream = clip.OpenStream();
    const auto opened = std::chrono::steady_clock::now();
    stream->Read(samples);
    const auto read = std::chrono::steady_clock::now();
    std::printf("%s: stream opened in %.1f ms, %.2f s read in %.1f ms\n", clip.Name().c_str(),
                std::chrono::duration<double, std::milli>(opened - begin).count(), clip.Length(),
                std::chrono::duration<double, std::milli>(read - opened).count());
    // Keeps the clip's name, since main() builds the WAV's file name from it.
    return eng::AudioClip(clip.Name(), clip.Channels(), std::move(samples), clip.SampleRate());
}

// Floored at -120 dB, below anything audible.
double Decibels(double level) { return level > 1e-6 ? 20.0 * std::log10(level) : -120.0; }
}  // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : ".";
    // An empty argument stays empty and so means the current folder; adding the slash would turn
    // it into the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';

    const auto begin = std::chrono::steady_clock::now();
    const scenes::Sounds& sounds = scenes::Sounds::Get();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::printf("Sounds::Get(): %.1f ms\n", ms);

    // A clip missing from this list is neither measured nor written.
    const std::vector<const eng::AudioClip*> clips{&sounds.start,  &sounds.pause,   &sounds.gameOver, &sounds.button,
                                                   &sounds.moveX,  &sounds.forceY,  &sounds.rotate,   &sounds.fixate,
                                                   &sounds.remove, &sounds.counter, &sounds.informer, &sounds.music};
    std::printf("%-10s %8s %10s %10s %10s %9s %9s\n", "clip", "seconds", "peak dBFS", "RMS dBFS", "end dBFS", "seam",
                "max step");
    int failures = 0;
    for (const eng::AudioClip* played : clips) {
        // Owns the samples of a streamed clip for this round of the loop; the pointer below may
        // refer to it.
        std::optional<eng::AudioClip> held;
        if (played->IsStreamed()) held.emplace(Held(*played));
        const eng::AudioClip* clip = held ? &*held : played;
        double peak = 0.0, sum = 0.0;
        const std::size_t frames = clip->FrameCount();
        for (std::size_t f = 0; f < frames; ++f) {
            // The levels come from channel 0 alone, while WriteWav writes all channels.
            const double s = clip->Sample(f, 0);
            peak = std::max(peak, std::abs(s));
            sum += s * s;
        }
        // A clip that ends where it starts can loop without a click: the jump
        // from its last sample to its first, beside the largest jump inside it.
        double largestStep = 0.0;
        for (std::size_t f = 1; f < frames; ++f)
            largestStep = std::max(largestStep, static_cast<double>(std::abs(clip->Sample(f, 0) - clip->Sample(f - 1, 0))));
        const double seam = frames > 1 ? std::abs(clip->Sample(frames - 1, 0) - clip->Sample(0, 0)) : 0.0;
        const double end = frames > 0 ? std::abs(clip->Sample(frames - 1, 0)) : 0.0;
        // An empty clip divides 0 by 1 here, not by 0, and shows -120.0. A peak of 0.5 shows -6.0.
        std::printf("%-10s %8.2f %10.1f %10.1f %10.1f %9.4f %9.4f\n", clip->Name().c_str(), clip->Length(),
                    Decibels(peak), Decibels(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(frames, 1)))),
                    Decibels(end), seam, largestStep);
        const std::string path = folder + clip->Name() + ".wav";
        // A failed file is counted and the remaining clips still get their turn; the exit status
        // reports it at the end.
        if (!WriteWav(*clip, path)) {
            std::fprintf(stderr, "vb-sound-tool: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
