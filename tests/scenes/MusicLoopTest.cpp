#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "scenes/Sounds.h"

namespace {

std::vector<std::int16_t> Read(eng::SampleStream& stream, std::size_t count) {
    std::vector<std::int16_t> samples(count);
    stream.Read(samples);
    return samples;
}

std::uint64_t Fingerprint(const std::vector<std::int16_t>& samples) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::int16_t s : samples) hash = (hash ^ static_cast<std::uint16_t>(s)) * 0x100000001b3ull;
    return hash;
}

// The music is made as it plays; it must be the very loop it was when it was
// made whole, on every pass, from any stream.
TEST(MusicLoopTest, EveryPassOfEveryStreamIsTheSameLoop) {
    const eng::AudioClip& music = scenes::Sounds::Get().music;
    ASSERT_TRUE(music.IsStreamed());
    EXPECT_EQ(music.Channels(), 1);
    EXPECT_FLOAT_EQ(music.Length(), 24.f);
    const std::size_t frames = music.FrameCount();

    auto first = music.OpenStream();
    const std::vector<std::int16_t> loop = Read(*first, frames);
    EXPECT_EQ(Fingerprint(loop), 0xa819698eb3c22f3cull) << "the samples of the loop as it was made whole";
    EXPECT_EQ((std::vector<std::int16_t>(loop.begin(), loop.begin() + 5)),
              (std::vector<std::int16_t>{572, 431, 163, -59, -235}))
        << "the start hears the tails of the end";

    // The second pass, read in odd-sized blocks, repeats the first exactly.
    std::vector<std::int16_t> again;
    while (again.size() < frames) {
        const std::vector<std::int16_t> block = Read(*first, std::min<std::size_t>(777, frames - again.size()));
        again.insert(again.end(), block.begin(), block.end());
    }
    EXPECT_TRUE(again == loop);
    EXPECT_TRUE(Read(*music.OpenStream(), 4096) == std::vector<std::int16_t>(loop.begin(), loop.begin() + 4096));
    EXPECT_LT(std::abs(loop.back() - loop.front()), 200) << "no click at the seam";
}

// A page without threads learns the music a step at a time in its idle
// moments; the loop is the same however many steps came before the first
// stream opened.
TEST(MusicLoopTest, LearntInStepsItIsTheSameLoop) {
    struct Case {
        const char* name;
        int stepsBeforeOpen;  // -1: until the steps say it is learnt
    };
    for (const Case c : {Case{"opened at once", 0}, Case{"opened after a few steps", 3},
                         Case{"opened after many steps", 150}, Case{"learnt in steps", -1}}) {
        SCOPED_TRACE(c.name);
        const eng::AudioClip music = scenes::Sounds::MakeMusic();
        int steps = 0;
        bool learnt = false;
        while ((c.stepsBeforeOpen < 0 || steps < c.stepsBeforeOpen) && !learnt) {
            learnt = music.PrepareStreamStep();
            ++steps;
        }
        if (c.stepsBeforeOpen < 0) {
            EXPECT_GT(steps, 150) << "small steps, not the whole learning at once";
        }
        EXPECT_EQ(Fingerprint(Read(*music.OpenStream(), music.FrameCount())), 0xa819698eb3c22f3cull);
        EXPECT_TRUE(music.PrepareStreamStep()) << "nothing left once a stream opened";
    }
}

}  // namespace
