// The GL probe's kept answer: read back on the set-up it was found on, probed
// again on any other, and put right by what a renderer reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/backend/sdl/SdlGlProbe.h"

namespace {
std::string Lines(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(GlProbeCacheTest, AKeptAnswerServesItsOwnSetUpOnly) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vb-gl-cache-" + std::to_string(getpid()) + ".txt")).string();
    const std::string setup = eng::GlSetup();
    ASSERT_FALSE(setup.empty());
    ASSERT_EQ(setup.find('\n'), std::string::npos);

    // A kept answer for this set-up is taken as it stands: no probe could
    // have named this GL here.
    std::ofstream(path) << "vitrell-blocks gl 1\n" << setup << "\n=llvmpipe (kept)\n";
    EXPECT_EQ(eng::AcceleratedGl(path), std::optional<std::string>("llvmpipe (kept)"));

    // Another set-up's answer (or a damaged file) is probed afresh and replaced.
    for (const char* stale : {"vitrell-blocks gl 1\nanother machine\n=llvmpipe (kept)\n", "\x01garbage"}) {
        std::ofstream(path, std::ios::trunc) << stale;
        const std::optional<std::string> probed = eng::AcceleratedGl(path);
        if (!probed) GTEST_SKIP() << "the probe cannot run here";
        EXPECT_EQ(*probed, eng::ProbeAcceleratedGl().value_or("?"));
        EXPECT_EQ(Lines(path), "vitrell-blocks gl 1\n" + setup + "\n=" + *probed + "\n");
    }

    // What a renderer reports replaces a kept answer that went stale.
    eng::RememberAcceleratedGl(path, "Mesa Intel(R) Graphics");
    EXPECT_EQ(eng::AcceleratedGl(path), std::optional<std::string>("Mesa Intel(R) Graphics"));
    // No file name: always the probe, nothing written.
    EXPECT_EQ(eng::AcceleratedGl(""), eng::ProbeAcceleratedGl());
    std::remove(path.c_str());
}
}  // namespace
