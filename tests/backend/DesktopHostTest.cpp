/*
 * Checks which folders settings and pictures go to, how a file is replaced on disk, and when a
 * worker starts. The folder rules are run against a lookup that From builds over a map, so the
 * process's real environment plays no part and each table row brings its own variables. The other
 * tests drive a HeadlessPlatformHost, whose last setting decides whether it has threads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/backend/desktop/DesktopHost.h"
#include "engine/backend/headless/HeadlessPlatformHost.h"

namespace {
namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string>;

// The getter keeps a reference to the map and hands out pointers into its strings, so the map must
// outlive it and stay unchanged meanwhile.
eng::EnvironmentGetter From(const Environment& env) {
    return [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        // Unset gives null, but a variable set to "" gives a pointer to an empty string, so the
        // two reach the folder code as different inputs.
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

TEST(DesktopHostTest, SettingsLiveUnderTheXdgConfigFolder) {
    struct Case {
        const char* name;
        Environment env;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME set", {{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/a"}}, "/cfg/Org/App/"},
        {"unset: ~/.config", {{"HOME", "/home/a"}}, "/home/a/.config/Org/App/"},
        {"a relative value counts as unset", {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/a"}},
         "/home/a/.config/Org/App/"},
        {"an empty value counts as unset", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/a"}},
         "/home/a/.config/Org/App/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::XdgSettingsDir(From(c.env), "Org", "App"), c.expected);
    }
}

TEST(DesktopHostTest, PicturesGoWhereTheUserDirsSay) {
    const Environment home{{"HOME", "/home/a"}};
    struct Case {
        const char* name;
        Environment env;
        // The text of user-dirs.dirs itself, not a path to it.
        std::string userDirs;
        std::string expected;
    };
    const Case cases[] = {
        {"no user-dirs.dirs: ~/Pictures", home, "", "/home/a/Pictures/"},
        {"as xdg-user-dirs writes it", home, "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/a/Bilder/"},
        {"an absolute path", home, "XDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics/"},
        {"the home folder itself means none", home, "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/a/Pictures/"},
        {"a relative path is ignored", home, "XDG_PICTURES_DIR=\"pics\"\n", "/home/a/Pictures/"},
        {"the environment wins", {{"HOME", "/home/a"}, {"XDG_PICTURES_DIR", "/shots"}},
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/shots/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::XdgPicturesDir(From(c.env), c.userDirs), c.expected);
    }
}

TEST(DesktopHostTest, ADataFolderGivenKeepsTheSettingsThere) {
    eng::HeadlessPlatformHost host({"Org", "App", "/tmp/given", true});
    // The given folder gets a closing slash, and neither Org nor App is appended.
    EXPECT_EQ(host.SettingsDir(), "/tmp/given/");
}

TEST(DesktopHostTest, DurableWritesReplaceTheFileAndLeaveNothingBeside) {
    // mkdtemp writes the folder's final name over the X's, so it needs a modifiable string.
    std::string pattern = (fs::temp_directory_path() / "vb-durable-XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    eng::HeadlessPlatformHost host({"Org", "App", dir.string(), true});
    const fs::path file = dir / "window.json";
    ASSERT_TRUE(host.WriteFileDurably(file.string(), "first"));
    ASSERT_TRUE(host.WriteFileDurably(file.string(), "second"));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second");
    // The iterator skips "." and "..", so 1 means window.json alone, with no helper file left over
    // from either write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    const eng::Status missing = host.WriteFileDurably((dir / "no" / "such").string(), "x");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("no/such"), std::string::npos) << missing.error();
    fs::remove_all(dir);
}

TEST(DesktopHostTest, WithoutThreadsNoWorkerStarts) {
    eng::HeadlessPlatformHost inline_({"Org", "App", "/tmp", false});
    EXPECT_FALSE(inline_.HasThreads());
    bool ran = false;
    // Without threads the task is not run on the calling thread either; null tells the caller that
    // nothing will happen.
    EXPECT_EQ(inline_.StartWorker("test", [&ran] { ran = true; }), nullptr);
    EXPECT_FALSE(ran);
    eng::HeadlessPlatformHost threaded({"Org", "App", "/tmp", true});
    auto worker = threaded.StartWorker("test", [&ran] { ran = true; });
    ASSERT_NE(worker, nullptr);
    // The plain bool may be read only after Join, or the read would race with the worker.
    worker->Join();
    EXPECT_TRUE(ran);
}

}  // namespace
