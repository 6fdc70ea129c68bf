// The desktop's game services in the running app: a round whose one piece
// clears four rows for a new best of 1,100, under every --services fault.
#include <filesystem>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The start, a turn of the I piece, the fall into the gap, and a pause. The
// menu shows by 12 s at the latest, whatever the services answer.
constexpr const char* kScript =
    "at 12.5 press buttonStart\n"
    "at 16.6 key press Up\n"
    "at 16.9 key down Down\n"
    "at 19 key up Down\n"
    "at 21 dump -\n"
    "at 21.2 press buttonPause\n"
    "at 24 dump -\n";

class ServicesRunTest : public ScenarioFixture {
protected:
    // A round in progress: rows 16 to 19 full but for column 4, an I piece
    // next, a score of 400 that is also the best.
    void WriteRound() {
        SaveManager<VitrellBlocksSave> saves(DataDir().string());
        VitrellBlocksSave& r = saves.model;
        r.languageId = 0;
        r.tutorialShown = true;
        r.highscore = 400;
        r.score = 400;
        r.levelTime = 12.f;
        r.activeTetrominoData = {5, 1};
        r.queueTetrominoData = {6, 1};
        IntMatrix well(20, 10);
        for (int row = 16; row < 20; ++row)
            for (int col = 0; col < 10; ++col) well(row, col) = col == 4 ? 0 : 2;
        r.gameField = well;
        saves.Save();
        saves.Flush();
    }

    std::vector<json> Run(const std::string& services, const std::string& script, int& exitCode,
                          const std::string& store = "sqlite") {
        return RunDumps("--seed 3 --services " + services + " --services-store " + store, script, exitCode);
    }
};

// The same round with the store kept either way: the SQLite database or the
// browser's one file.
class ServicesStoreRunTest : public ServicesRunTest, public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(EitherStore, ServicesStoreRunTest, ::testing::Values("sqlite", "file"));

int Steps(const json& dump, const std::string& name) {
    return dump["services"]["store"]["achievements"][name]["steps"];
}

const char* kFourRows[] = {"achievement_clear_4_lines_10_times",  "achievement_clear_4_lines_50_times",
                           "achievement_clear_4_lines_150_times", "achievement_clear_4_lines_400_times",
                           "achievement_clear_4_lines_800_times", "achievement_clear_4_lines_1000_times"};

TEST_P(ServicesStoreRunTest, ANewBestAndAFourRowClearReachTheStoreAndStayAfterARestart) {
    WriteRound();
    int code = 0;
    const std::vector<json> first = Run("online", kScript, code, GetParam());
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(first.size(), 2u);
    const json& d = first[0];
    EXPECT_EQ(d["save"]["highscore"], 1100);
    EXPECT_EQ(d["services"]["signIn"], "ok");
    const json& store = d["services"]["store"];
    EXPECT_EQ(store["leaderboardBest"], 1100);
    EXPECT_EQ(store["runs"], 1);
    EXPECT_TRUE(store["achievements"]["achievement_get_1k_score_points"]["unlocked"]);
    EXPECT_FALSE(store["achievements"]["achievement_get_5k_score_points"]["unlocked"]);
    for (const char* name : kFourRows) EXPECT_EQ(Steps(d, name), 1) << name;
    EXPECT_EQ(Steps(d, "achievement_clear_2_lines_50_times"), 0);
    EXPECT_EQ(Steps(d, "achievement_clear_3_lines_10_times"), 0);
    EXPECT_EQ(store["achievements"]["achievement_clear_4_lines_10_times"]["total"], 10);
    // The cloud copy is the record with a well, as the whole working buffer.
    EXPECT_EQ(store["savedGames"]["VitrellBlocksSave"]["bytes"], 2048);
    EXPECT_EQ(first[1]["paused"], true);

    const std::vector<json> second = Run("online", "at 1 dump -\n", code, GetParam());
    ASSERT_EQ(code, 0) << Stderr();
    EXPECT_TRUE(fs::exists(DataDir() / (GetParam() == std::string("file") ? "services.json" : "services.sqlite3")));
    const json& again = second.at(0)["services"]["store"];
    EXPECT_EQ(again["leaderboardBest"], 1100);
    EXPECT_EQ(again["runs"], 1);
    EXPECT_TRUE(again["achievements"]["achievement_get_1k_score_points"]["unlocked"]);
    for (const char* name : kFourRows) EXPECT_EQ(Steps(second[0], name), 1) << name;
}

TEST_F(ServicesRunTest, OfflineTheBestIsKeptForAResendAndNoLeaderboardRowIsWritten) {
    WriteRound();
    int code = 0;
    const std::vector<json> dumps = Run("offline", kScript, code);
    ASSERT_EQ(code, 0) << Stderr();
    const json& d = dumps.at(0);
    EXPECT_EQ(d["services"]["signIn"], "failed");
    EXPECT_TRUE(d["save"]["resendScoreOnSignIn"]);
    EXPECT_EQ(d["save"]["highscore"], 1100);
    EXPECT_EQ(d["services"]["store"]["runs"], 0);
    EXPECT_TRUE(d["services"]["store"]["leaderboardBest"].is_null());
    EXPECT_TRUE(d["services"]["store"]["savedGames"].empty());
}

// Every fault alone and some together: the round plays on, the pause works,
// the file keeps the new best, and what the store was told it keeps.
TEST_F(ServicesRunTest, EveryFaultEndsInAPlayableGameWithNothingLost) {
    struct Case {
        const char* services;
        bool signedIn;
        bool cloudCopy;
    };
    const Case cases[] = {
        {"signin=ok:3", true, true},
        {"signin=fail", false, false},
        {"signin=throw", false, false},
        {"signin=never", false, false},
        {"cloud-open=TimeoutError", true, false},
        {"cloud-open=InternalError:2", true, false},
        {"cloud-read=AuthenticationError", true, true},
        {"cloud-write=BadInputError", true, false},
        {"cloud-write=TimeoutError:5", true, false},
        {"ads=fail", true, true},
        {"ads=none", true, true},
        {"signin=never,ads=none", false, false},
        {"cloud-open=TimeoutError:1,cloud-read=InternalError,cloud-write=TimeoutError,ads=fail:0.2", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.services);
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        WriteRound();
        int code = 0;
        const std::vector<json> dumps = Run(c.services, kScript, code);
        ASSERT_EQ(code, 0) << Stderr();
        ASSERT_EQ(dumps.size(), 2u);
        const json& d = dumps[0];
        EXPECT_EQ(d["state"], "RoundState");
        EXPECT_EQ(d["save"]["highscore"], 1100);
        EXPECT_EQ(dumps[1]["paused"], true);
        EXPECT_EQ(d["services"]["signedIn"], c.signedIn);
        EXPECT_EQ(d["services"]["store"]["runs"], c.signedIn ? 1 : 0);
        EXPECT_EQ(d["save"]["resendScoreOnSignIn"], !c.signedIn);
        EXPECT_EQ(Steps(d, "achievement_clear_4_lines_10_times"), c.signedIn ? 1 : 0);
        EXPECT_EQ(d["services"]["store"]["savedGames"].contains("VitrellBlocksSave"), c.cloudCopy);

        const std::vector<json> next = Run("online", "at 1 dump -\n", code);
        ASSERT_EQ(code, 0) << Stderr();
        EXPECT_EQ(next.at(0)["save"]["highscore"], 1100);
        // Signed in now: the menu resends a best the store never heard of.
        EXPECT_EQ(next[0]["services"]["store"]["runs"], 1);
        EXPECT_EQ(next[0]["services"]["store"]["leaderboardBest"], 1100);
        EXPECT_FALSE(next[0]["save"]["resendScoreOnSignIn"]);
    }
}

TEST_F(ServicesRunTest, ABadServicesItemStopsTheAppBeforeAnythingRunsNamingIt) {
    for (const char* bad : {"nonsense", "signin=ok:soon", "cloud-write=Lost", "ads=maybe"}) {
        int code = 0;
        const std::vector<json> dumps = Run(bad, "at 1 dump -\n", code);
        EXPECT_EQ(code, 2) << bad;
        EXPECT_TRUE(dumps.empty());
        EXPECT_NE(Stderr().find(bad), std::string::npos) << Stderr();
        EXPECT_FALSE(fs::exists(DataDir() / "services.sqlite3"));
    }
}

}  // namespace
