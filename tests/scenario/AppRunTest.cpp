// Runs the real app headless through its scripted input and reads what it
// writes: the exit code, the screenshot and the state dump.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PngRead.h"

namespace {
namespace fs = std::filesystem;

// Both fields keep their defaults when the command cannot be started, so a caller that expects 0
// fails on the -1. `out` holds standard output alone; what the app writes to standard error goes
// to a file that Stderr() reads.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

// Gives each test a folder of its own. All runs of one test share its data folder, so a second Run
// starts from whatever the first one left there, while the script and the standard error file are
// written anew by each Run that uses them.
class AppRunTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // The test name keeps tests apart and the process id keeps test processes running side by
        // side apart. Process ids come round again, so a folder left by a killed run is removed
        // before use.
        dir = fs::temp_directory_path() /
              ("vb-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs after a failed ASSERT too, so screenshots and dumps do not outlive their test.
    void TearDown() override { fs::remove_all(dir); }

    static std::string Binary() {
        // The environment variable wins over the path built in at compile time, so the same test
        // program can be pointed at another build of the app.
        const char* path = std::getenv("VB_BINARY");
        return path ? path : VB_BINARY_PATH;
    }

    // `prefix` stands in front of the binary: variable assignments for the
    // app's environment ("A=1 B=2 "), or a tool that runs it (a time-out).
    RunResult Run(const std::string& args, const std::string& script = {}, const std::string& prefix = {}) {
        // The whole line goes to a shell, which splits `args` at blanks and expands it; a value
        // with blanks must bring its own quotes.
        std::string command = prefix + Binary() + " --headless --seed 7 --data-dir " + (dir / "data").string() + " " + args;
        if (!script.empty()) {
            const fs::path file = dir / "script.txt";
            // The stream is a temporary, closed at the end of this statement, so the script is
            // complete on disk before the app starts.
            std::ofstream(file) << script;
            command += " --script " + file.string();
        }
        // Keeps messages out of the pipe, so that `out` can be parsed as JSON. The shell empties
        // the file at each run: Stderr() tells of the latest run only and must be read before the
        // next.
        command += " 2>" + (dir / "stderr.txt").string();
        RunResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        // Reads to the end before pclose; an app with more output than the pipe holds would
        // otherwise block while the test waits for its exit.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
        const int status = pclose(pipe);
        // pclose returns a wait status, not the exit code itself; anything but a normal exit
        // becomes -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    std::string Stderr() const {
        std::ifstream in(dir / "stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(AppRunTest, ScriptWritesAScreenshotThatIsNotBlankAndADumpThatParses) {
    const fs::path shot = dir / "shot.png";
    const fs::path dump = dir / "dump.json";
    const RunResult r = Run("--scene EngineDemo", "at 0.5 press buttonDemo\nat 1 screenshot " + shot.string() + "\ndump " +
                                    dump.string() + "\ndump -\n");
    ASSERT_EQ(r.exitCode, 0) << Stderr();

    const PngPicture image = ReadPng(shot.string());
    ASSERT_FALSE(image.rgba.empty());
    EXPECT_EQ(image.width, 1080);
    EXPECT_EQ(image.height, 1920);
    const std::size_t count = image.rgba.size();
    std::size_t differing = 0;
    // Each comparison adds 0 or 1. Of 1080 x 1920 = 2073600 pixels, more than 20736 must differ
    // from the top left one.
    for (std::size_t i = 0; i < count; ++i) differing += image.rgba[i] != image.rgba[0];
    EXPECT_GT(differing, count / 100) << "the screenshot is one flat colour";

    const nlohmann::json fromFile = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(fromFile["scene"], "EngineDemo");
    EXPECT_TRUE(fromFile["log"].is_array());
    const nlohmann::json fromStdout = nlohmann::json::parse(r.out);
    // Neither dump line has a time of its own; both are expected to belong to the same moment, so
    // their clocks must agree exactly.
    EXPECT_EQ(fromStdout["realTime"], fromFile["realTime"]);
    EXPECT_NE(std::find(fromStdout["buttons"].begin(), fromStdout["buttons"].end(), "buttonDemo"),
              fromStdout["buttons"].end());
}

TEST_F(AppRunTest, SameSeedAndScriptGiveTheSameDump) {
    // The first P pauses at 0.3 and the second resumes at 0.8, so the game's time at 1.5 is 0.3 +
    // 0.7 = 1.0.
    const std::string script = "at 0.3 key press P\nat 0.8 key press P\nat 1.5 dump -\n";
    const RunResult a = Run("--scene EngineDemo", script);
    const RunResult b = Run("--scene EngineDemo", script);
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NEAR(nlohmann::json::parse(a.out)["time"].get<double>(), 1.0, 1e-3) << "paused for half a second";
}

TEST_F(AppRunTest, BadInputStopsWithAMessageAndACode) {
    struct Case {
        std::string args;
        std::string script;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"--no-such-option", "", 2, "--no-such-option"},
        {"", "at 0.1 dump -\nat 0.2 jump 3\n", 2, "script line 2"},
        {"", "at x dump -\n", 2, "script line 1"},
        {"", "touch down 10\n", 2, "script line 1"},
        {"", "at 0.2 press buttonNowhere\n", 3, "buttonNowhere"},
    };
    for (const Case& c : cases) {
        const RunResult r = Run(c.args, c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << c.script;
        EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
        if (c.exitCode == 2) {
            EXPECT_TRUE(r.out.empty()) << "nothing ran";
        }
    }
}

TEST_F(AppRunTest, StartUpLeadsThroughTheMenuIntoALevel) {
    // Online, the menu shows once the sign-in has answered after 0.5 s.
    const RunResult r = Run("", "at 0.3 dump -\nat 1.5 press buttonStart\nat 1.6 dump -\nat 2.5 dump -\n");
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    // Each dump to standard output is a single line, in script order, so getline takes them apart.
    std::istringstream lines(r.out);
    std::string menu, fading, level;
    std::getline(lines, menu);
    std::getline(lines, fading);
    std::getline(lines, level);
    EXPECT_EQ(nlohmann::json::parse(menu)["scene"], "MainMenu");
    EXPECT_EQ(nlohmann::json::parse(fading)["fading"], true);
    const nlohmann::json dump = nlohmann::json::parse(level);
    EXPECT_EQ(dump["scene"], "Level");
    EXPECT_EQ(dump["paused"], false);
    EXPECT_TRUE(dump["state"].is_string());
}

TEST_F(AppRunTest, HelpAndVersionExitCleanly) {
    const RunResult help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos) << help.out;
    const RunResult v = Run("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_NE(v.out.find("vitrell-blocks"), std::string::npos);
    EXPECT_NE(v.out.find("\nCopyright (c) "), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("\nLicence: MIT"), std::string::npos) << v.out;
}

TEST_F(AppRunTest, VerboseEchoesTheLog) {
    const RunResult verbose = Run("--verbose", "at 0.3 dump -\n");
    ASSERT_EQ(verbose.exitCode, 0) << Stderr();
    const nlohmann::json log = nlohmann::json::parse(verbose.out)["log"];
    // Without this check an empty log would pass, as the loop below would compare nothing.
    ASSERT_FALSE(log.empty());
    for (const auto& line : log) EXPECT_NE(Stderr().find(line.get<std::string>()), std::string::npos) << line;
}

TEST_F(AppRunTest, TheUsersLanguagesAreReadOnlyWhenAsked) {
    // LC_ALL and LC_MESSAGES are removed because the test machine's own values could override
    // LANG. LANGUAGE lists German first while LANG says French, so the answer shows which of them
    // was used.
    const std::string environment = "env -u LC_ALL -u LC_MESSAGES LANGUAGE=de:fr LANG=fr_FR.UTF-8 ";
    const auto language = [&](const std::string& args, const std::string& prefix) {
        const RunResult r = Run(args, "at 0.2 dump -\n", prefix);
        EXPECT_EQ(r.exitCode, 0) << Stderr();
        // A failed run yields an empty string instead of a parse of missing output, which would
        // throw and hide the real failure.
        return r.exitCode == 0 ? nlohmann::json::parse(r.out)["language"].get<std::string>() : std::string();
    };
    EXPECT_EQ(language("--language device", environment), "German");
    EXPECT_EQ(language("--language device", "env -u LANGUAGE -u LC_MESSAGES LC_ALL=C LANG=de_DE.UTF-8 "), "English")
        << "LC_ALL overrides LANG";
    EXPECT_EQ(language("", environment), "English") << "a headless run ignores the machine's settings";
    EXPECT_EQ(language("--language ja", environment), "Japanese") << "a named language wins";
}

TEST_F(AppRunTest, RendererChoiceIsCheckedAndTheDumpListsTheTextures) {
    EXPECT_EQ(Run("--renderer fast").exitCode, 2);
    const RunResult r = Run("--renderer cpu --until 1", "at 0.9 dump -\n");
    ASSERT_EQ(r.exitCode, 0);
    const nlohmann::json textures = nlohmann::json::parse(r.out)["textures"];
    EXPECT_GT(textures["count"].get<int>(), 0);
    EXPECT_EQ(textures["list"].size(), textures["count"].get<std::size_t>());
}

TEST_F(AppRunTest, UntilStopsTheClock) {
    const RunResult r = Run("--until 2 --fps 30", "at 1.9 dump -\n");
    ASSERT_EQ(r.exitCode, 0);
    // At 30 frames a second the clock moves in steps of about 0.033 s, so the dump may miss 1.9 by
    // a frame; 0.05 allows for that.
    EXPECT_NEAR(nlohmann::json::parse(r.out)["realTime"].get<double>(), 1.9, 0.05);
}
TEST_F(AppRunTest, TheDumpListsTheServiceScreensOpen) {
    const std::pair<const char*, const char*> cases[] = {
        {"AwardsSample", "awards"}, {"LeaderboardSample", "leaderboard"}, {"AdvertSample", "interstitial"}};
    for (const auto& [scene, screen] : cases) {
        SCOPED_TRACE(scene);
        const RunResult r = Run(std::string("--scene ") + scene, "at 0.5 dump -\n");
        ASSERT_EQ(r.exitCode, 0) << Stderr();
        // Compares the whole list, so a further open screen fails the test as well.
        EXPECT_EQ(nlohmann::json::parse(r.out)["screens"], nlohmann::json::array({screen}));
    }
    // The advert holds the level until its close button is pressed.
    const RunResult r = Run("--scene AdvertSample", "at 1.5 dump -\nat 1.6 press buttonAdClose\nat 2.1 dump -\n");
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    std::istringstream lines(r.out);
    std::string shown, closed;
    std::getline(lines, shown);
    std::getline(lines, closed);
    EXPECT_EQ(nlohmann::json::parse(shown)["timeScale"], 0.0);
    EXPECT_EQ(nlohmann::json::parse(shown)["time"], 0.0);
    EXPECT_EQ(nlohmann::json::parse(closed)["screens"], nlohmann::json::array());
    // From the press at 1.6 to the dump at 2.1 the game can run for 0.5 s at most; 0.4 leaves room
    // for the closing.
    EXPECT_GT(nlohmann::json::parse(closed)["time"].get<double>(), 0.4);
}

// A terminated run still ends through the app's own shutdown (the frame
// statistics are printed on the way out) and exits normally. The script comes
// through a named pipe that stays open, so the app waits for more lines; the
// signal goes only once it has answered a first dump, so a slow start cannot
// meet the signal before the app listens for it.
TEST_F(AppRunTest, SigtermEndsTheRunThroughTheShutdown) {
    const std::string fifo = (dir / "script.fifo").string();
    const std::string out = (dir / "out.txt").string();
    // Opening a named pipe blocks until the other end is opened too, so the app starts in the
    // background and descriptor 3 then opens the writing end and holds it. The loop waits up to
    // 600 x 0.05 = 30 s for the first dump. The final `wait` makes the app's exit code that of the
    // whole command; death by the signal would give a code other than 0.
    const std::string command = "mkfifo " + fifo + " && { " + Binary() + " --headless --data-dir " +
                                (dir / "data").string() + " --frame-stats --script - <" + fifo + " >" + out +
                                " 2>" + (dir / "stderr.txt").string() + " & app=$!; exec 3>" + fifo +
                                "; echo 'at 0.1 dump -' >&3; for i in $(seq 600); do [ -s " + out +
                                " ] && break; sleep 0.05; done; kill -TERM $app; wait $app; }";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << Stderr();
    EXPECT_NE(Stderr().find("frame stats:"), std::string::npos) << Stderr();
}
}  // namespace

namespace {
// A fontconfig setup that knows only the font folders given.
std::string FontconfigWith(const fs::path& dir, const std::vector<std::string>& fontDirs) {
    const fs::path file = dir / "fonts.conf";
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    for (const std::string& d : fontDirs) out << "  <dir>" << d << "</dir>\n";
    // A cache inside the test's folder keeps these runs from touching the user's font cache.
    out << "  <cachedir>" << (dir / "fontcache").string() << "</cachedir>\n</fontconfig>\n";
    // Ends with a blank because Run puts its prefix directly in front of the binary.
    return "FONTCONFIG_FILE=" + file.string() + " ";
}

std::string FolderOfFont(const std::string& family) {
    FILE* pipe = popen(("fc-match -f '%{file}' '" + family + "'").c_str(), "r");
    std::string file;
    char buffer[1024];
    // fc-match names the closest font when the family is not installed, so a path coming back is
    // no proof that the family exists. With no pipe the result stays empty.
    for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) file.append(buffer, n);
    if (pipe) pclose(pipe);
    return fs::path(file).parent_path().string();
}
}  // namespace

TEST_F(AppRunTest, AMissingScriptFontPlaysWithAWarningAndNoFontAtAllStops) {
    const std::string latinOnly = FontconfigWith(dir, {FolderOfFont("Noto Sans")});
    // The setup works by folder: if both fonts shared one, the Latin setup would offer the
    // Japanese font too and no warning would come.
    ASSERT_NE(FolderOfFont("Noto Sans"), FolderOfFont("Noto Sans CJK JP")) << "the test needs the two apart";
    // The screenshot draws the texts, so every face they need is opened.
    const std::string script = "at 2 screenshot " + (dir / "ja.png").string() + "\nat 2 dump -\n";
    const RunResult played = Run("--language ja", script, latinOnly);
    ASSERT_EQ(played.exitCode, 0) << Stderr();
    EXPECT_NE(Stderr().find("Warning: the font \"Noto Sans CJK JP\" is not installed"), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("apt-get install fonts-noto-cjk"), std::string::npos) << Stderr();
    EXPECT_EQ(nlohmann::json::parse(played.out).at("language"), "Japanese");

    // This rewrites the same fonts.conf that `latinOnly` points to, so it must come after the
    // first run. With no folder listed no font can be found, and the app ends with code 1 instead
    // of a warning.
    const RunResult stopped = Run("--language ja", script, FontconfigWith(dir, {}));
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_NE(Stderr().find("no font at all is installed"), std::string::npos) << Stderr();
}
