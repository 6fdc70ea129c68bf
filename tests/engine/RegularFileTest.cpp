/*
 * Checks that eng::ReadSmallRegularFile tells a missing path, a file it may read and one it
 * refuses apart. A table of cases runs inside a fresh temporary folder with a limit of 16 bytes,
 * and the folder is removed at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/RegularFile.h"

namespace {
namespace fs = std::filesystem;
using eng::SmallFile;

// What sits where a small start-up file is looked for, and what reading it gives.
TEST(RegularFileTest, OnlyARegularFileWithinTheLimitIsRead) {
    // mkdtemp writes the chosen name over the X's in place, so it needs this string's own writable
    // buffer.
    std::string pattern = (fs::temp_directory_path() / "vb-small-XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        SmallFile::Outcome outcome;
        std::string bytes;
    };
    // A null maker becomes an empty std::function, so nothing is created at that path. The FIFO
    // matters because a plain blocking open for reading would wait for a writer and hang the test.
    const Case cases[] = {
        {"nothing there", nullptr, SmallFile::Outcome::Missing, ""},
        {"a regular file", [](const fs::path& p) { std::ofstream(p) << "{\"x\": 1}"; }, SmallFile::Outcome::Read,
         "{\"x\": 1}"},
        {"an empty file", [](const fs::path& p) { std::ofstream{p}; }, SmallFile::Outcome::Read, ""},
        {"a FIFO nobody writes to", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         SmallFile::Outcome::Refused, ""},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, SmallFile::Outcome::Refused, ""},
        {"one byte over the limit", [](const fs::path& p) { std::ofstream(p) << std::string(17, 'a'); },
         SmallFile::Outcome::Refused, ""},
        {"exactly the limit", [](const fs::path& p) { std::ofstream(p) << std::string(16, 'a'); },
         SmallFile::Outcome::Read, std::string(16, 'a')},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A numbered name per case keeps one case's file, FIFO or folder out of the next one's
        // way.
        const fs::path path = dir / std::to_string(n++);
        if (c.make) c.make(path);
        const SmallFile got = eng::ReadSmallRegularFile(path.string(), 16);
        EXPECT_EQ(got.outcome, c.outcome);
        EXPECT_EQ(got.bytes, c.bytes);
        // A refusal has to name the path it refused; the other outcomes are not held to any text.
        if (c.outcome == SmallFile::Outcome::Refused) {
            EXPECT_NE(got.why.find(path.string()), std::string::npos);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
