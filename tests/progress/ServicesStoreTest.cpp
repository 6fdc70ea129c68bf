/*
 * Drives a SQLite-backed store through its public calls and checks what it reads back after plain
 * writes, a reopen, a damaged or locked file, and a reset. Writes hand back a result that tests as
 * true on success, so a test asserts on it before it looks at any figures. Folders are local to a
 * test or to one pass of a loop, which keeps files and counts from leaking between cases. Where a
 * file is opened twice in turn, the first store is destroyed before the second open, so the later
 * figures come from disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "progress/AchievementCatalog.h"
#include "progress/GPGSIds.h"
#include "progress/TempFolder.h"
#include "services/ServicesStore.h"

namespace {

using svc::ServicesStore;

// Records a failed open and returns null instead of stopping the test, because the fatal ASSERT
// macros need a function that returns void.
std::unique_ptr<ServicesStore> OpenStore(const std::string& path) {
    auto store = ServicesStore::Open(path, AchievementCatalog(), "ada");
    EXPECT_TRUE(store) << store.error();
    return store ? std::move(store.value()) : nullptr;
}

// Asks the store afresh on each call, so steps and unlocked can be checked after every write. A
// failed lookup is recorded and yields a value-initialised figure.
svc::StoreFigures::Achievement Figure(ServicesStore& store, const char* id) {
    auto figure = store.AchievementFigure(id);
    EXPECT_TRUE(figure) << figure.error();
    return figure ? *figure : svc::StoreFigures::Achievement{};
}

TEST(ServicesStoreTest, StepTotalsComeFromTheNames) {
    // Two numbers appear in this name; the one before "times" is the total, so the result is 2000
    // and not 2.
    EXPECT_EQ(svc::StepsFromName("achievement_clear_2_lines_2000_times"), 2000);
    EXPECT_EQ(svc::StepsFromName("achievement_clear_4_lines_10_times"), 10);
    // 100k is a score and not a count of repetitions, so the achievement is one-shot and its total
    // is 0.
    EXPECT_EQ(svc::StepsFromName("achievement_get_100k_score_points"), 0);
    EXPECT_EQ(svc::StepsFromName("achievement_clear_x_times"), 0);
    int incremental = 0;
    // The comparison adds 1 or 0, which counts the achievements that have steps: 18 of 24, leaving
    // 6 one-shot ones.
    for (const svc::AchievementDef& a : AchievementCatalog()) incremental += a.totalSteps > 0;
    EXPECT_EQ(AchievementCatalog().size(), 24u);
    EXPECT_EQ(incremental, 18);
}

TEST(ServicesStoreTest, IncrementsAndUnlocksAreClampedAsTheServiceDoes) {
    TempFolder folder;
    auto store = OpenStore(folder.File("services.sqlite3"));
    const char* ten = GPGSIds::achievement_clear_4_lines_10_times;
    ASSERT_TRUE(store->Increment(ten, 9, 100));
    EXPECT_EQ(Figure(*store, ten).steps, 9);
    EXPECT_FALSE(Figure(*store, ten).unlocked);
    // 9 + 5 would be 14; the store holds it at 10, and reaching the total unlocks the achievement
    // at time 200.
    ASSERT_TRUE(store->Increment(ten, 5, 200));  // past the total
    EXPECT_EQ(Figure(*store, ten).steps, 10);
    EXPECT_TRUE(Figure(*store, ten).unlocked);
    // Once full, a further step, a zero and a negative amount all succeed and change nothing;
    // applied literally, -4 would leave fewer than 10.
    ASSERT_TRUE(store->Increment(ten, 1, 300));
    ASSERT_TRUE(store->Increment(ten, 0, 300));
    ASSERT_TRUE(store->Increment(ten, -4, 300));
    EXPECT_EQ(Figure(*store, ten).steps, 10);

    const char* fifty = GPGSIds::achievement_clear_2_lines_50_times;
    // Progress is a percentage: 50.0 of 50 steps is stored as 25.
    ASSERT_TRUE(store->ReportProgress(fifty, 50.0, 400));
    EXPECT_EQ(Figure(*store, fifty).steps, 25);
    // 10 percent would be 5 steps, below the 25 already held.
    ASSERT_TRUE(store->ReportProgress(fifty, 10.0, 400));  // never lowers
    EXPECT_EQ(Figure(*store, fifty).steps, 25);
    ASSERT_TRUE(store->ReportProgress(fifty, 100.0, 500));  // an unlock of an incremental one
    EXPECT_EQ(Figure(*store, fifty).steps, 50);
    EXPECT_TRUE(Figure(*store, fifty).unlocked);

    const char* oneK = GPGSIds::achievement_get_1k_score_points;
    // The total here is 0, so a plain "steps have reached the total" test would unlock it on any
    // increment.
    ASSERT_TRUE(store->Increment(oneK, 1, 600));  // a one-shot achievement takes no steps
    EXPECT_FALSE(Figure(*store, oneK).unlocked);
    ASSERT_TRUE(store->ReportProgress(oneK, 100.0, 700));
    // A repeated unlock succeeds but must leave the first time, 700, in place, as checked below.
    ASSERT_TRUE(store->ReportProgress(oneK, 100.0, 900));
    // An unknown id is accepted without error and adds no entry: the list below still has 24.
    ASSERT_TRUE(store->ReportProgress("no_such_achievement", 100.0, 900));

    const auto views = store->Achievements();
    ASSERT_TRUE(views);
    ASSERT_EQ(views->size(), 24u);
    for (const svc::AchievementView& v : *views) {
        if (v.id == ten) {
            EXPECT_EQ(v.unlockedUnixTime, 200);  // the first unlock's time stays
        } else if (v.id == oneK) {
            EXPECT_TRUE(v.unlocked);
            EXPECT_EQ(v.unlockedUnixTime, 700);
            EXPECT_EQ(v.totalSteps, 0);
        }
    }
}

TEST(ServicesStoreTest, LeaderboardShowsTheBestAndTopTenRunsAndSurvivesAReopen) {
    TempFolder folder;
    const std::string path = folder.File("services.sqlite3");
    {
        auto store = OpenStore(path);
        // Scores run from 100 to 1200 and times from 1001 to 1012, so a run's time identifies its
        // score.
        for (int i = 1; i <= 12; ++i) ASSERT_TRUE(store->AddScore("board", i * 100, 1000 + i));
        // A higher score on another board, which must not show up in the best or the run count of
        // "board".
        ASSERT_TRUE(store->AddScore("other", 99999, 5));
        ASSERT_TRUE(store->Increment(GPGSIds::achievement_clear_3_lines_10_times, 3, 7));
    }
    auto store = OpenStore(path);
    const auto board = store->Leaderboard("board");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->playerName, "ada");
    EXPECT_TRUE(board->hasBest);
    EXPECT_EQ(board->best, 1200);
    // Twelve runs are stored and the list stops at ten, best first: 1200 down to 300, leaving out
    // 200 and 100.
    ASSERT_EQ(board->topRuns.size(), 10u);
    EXPECT_EQ(board->topRuns.front().unixTime, 1012);
    EXPECT_EQ(board->topRuns.back().score, 300);
    const auto figures = store->Figures("board");
    ASSERT_TRUE(figures);
    // The run count covers all twelve, not just the ten listed.
    EXPECT_EQ(figures->runs, 12);
    EXPECT_EQ(*figures->leaderboardBest, 1200);
    EXPECT_EQ(figures->achievements.at("achievement_clear_3_lines_10_times").steps, 3);
    // A board without runs has no best at all, which differs from a best of 0.
    EXPECT_FALSE(store->Figures("empty")->leaderboardBest);
}

TEST(ServicesStoreTest, ConflictingCommitsKeepTheLongestPlayedVersion) {
    TempFolder folder;
    auto store = OpenStore(folder.File("services.sqlite3"));
    // Opening a name that was never saved succeeds with revision 0, the base that a first commit
    // passes.
    const auto first = store->OpenSaved("Save", svc::ConflictResolution::UseLongestPlaytime);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->revision, 0);
    EXPECT_TRUE(store->ReadSaved("Save", 0)->empty());  // never written

    const std::vector<std::uint8_t> older{1, 2, 3}, newer{4, 5, 6, 7};
    // Two saves opened the same version; the one played longer commits first.
    ASSERT_TRUE(store->CommitSaved("Save", first->revision, {"newer", 200}, newer, 10));
    // This commit is still based on revision 0, which the previous commit has superseded, so both
    // versions are kept side by side.
    ASSERT_TRUE(store->CommitSaved("Save", first->revision, {"older", 100}, older, 11));
    ASSERT_EQ(store->SavedGames()->size(), 2u);  // a conflict, kept until the next open

    // The open settles the conflict by played time: 200 seconds beats 100, although "older" was
    // committed last.
    const auto resolved = store->OpenSaved("Save", svc::ConflictResolution::UseLongestPlaytime);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->description, "newer");
    EXPECT_EQ(resolved->playedSeconds, 200);
    EXPECT_EQ(*store->ReadSaved("Save", resolved->revision), newer);
    ASSERT_EQ(store->SavedGames()->size(), 1u);

    // A commit on the version still stored replaces it.
    const auto next = store->CommitSaved("Save", resolved->revision, {"third", 300}, older, 12);
    ASSERT_TRUE(next);
    ASSERT_EQ(store->SavedGames()->size(), 1u);
    // Reading a replaced revision fails, while reading revision 0 of an unsaved name gave empty
    // bytes.
    EXPECT_FALSE(store->ReadSaved("Save", resolved->revision));  // the opened version is gone
    EXPECT_EQ(*store->ReadSaved("Save", next->revision), older);
}

TEST(ServicesStoreTest, AStoreThatCannotBeReadIsSetAsideAndAFreshOneUsed) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage", [](const std::string& path) { WriteBytes(path, std::vector<std::uint8_t>(4096, 0x5a)); }},
        {"newer schema",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             // Creates a valid database whose schema number is 99, so the refusal rests on the
             // version and not on broken bytes.
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"truncated",
         [](const std::string& path) {
             // The temporary store is destroyed at the end of this statement, which closes the
             // file before it is cut.
             ASSERT_TRUE(OpenStore(path)->AddScore("board", 5, 5));
             std::filesystem::resize_file(path, 1000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("services.sqlite3");
        // Takes the first free name, so the damaged file has to move to -2 without overwriting
        // this one.
        WriteBytes(folder.File("services.sqlite3.unreadable-1"), {1});  // an earlier one stays
        c.damage(path);
        // Taken before the store opens the file, to show that setting it aside keeps its bytes
        // exactly.
        const auto damaged = ReadBytes(path);
        std::vector<std::string> log;
        auto store = ServicesStore::OpenOrReplace(path, AchievementCatalog(), "ada", log);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->AddScore("board", 10, 1));
        EXPECT_EQ(ReadBytes(folder.File("services.sqlite3.unreadable-2")), damaged);
        EXPECT_EQ(ReadBytes(folder.File("services.sqlite3.unreadable-1")), std::vector<std::uint8_t>{1});
        ASSERT_EQ(log.size(), 3u);
        EXPECT_NE(log[0].find("cannot be opened"), std::string::npos) << log[0];
        EXPECT_NE(log[1].find("unreadable-2"), std::string::npos);
        EXPECT_NE(log[2].find("fresh store"), std::string::npos);
        // Closes the store so the next open reads from disk. One run means the fresh store was
        // kept and the truncated file's earlier run was not carried over.
        store.reset();
        EXPECT_EQ(OpenStore(path)->Figures("board")->runs, 1);
    }
}

TEST(ServicesStoreTest, AStoreBusyPastTheTimeoutStaysWhereItIsAndTheRunGoesOnInMemory) {
    TempFolder folder;
    const std::string path = folder.File("services.sqlite3");
    ASSERT_TRUE(OpenStore(path)->AddScore("board", 5, 5));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the open transaction holds it until the
    // COMMIT further down.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO scores (leaderboard, score, submitted) VALUES ('board', 7, 7)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<std::string> log;
    // Starts at the other value, so the check below shows that Open really set it.
    svc::ServicesStore::OpenFault fault = svc::ServicesStore::OpenFault::Damaged;
    EXPECT_FALSE(ServicesStore::Open(path, AchievementCatalog(), "ada", fault));
    EXPECT_EQ(fault, svc::ServicesStore::OpenFault::Unavailable);
    auto store = ServicesStore::OpenOrReplace(path, AchievementCatalog(), "ada", log);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->AddScore("board", 9, 9));  // in memory
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Two lines here against three for a damaged file: nothing is moved and no fresh file is made.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("locked"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("where it is"), std::string::npos) << log[1];
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable-1"));
    const auto figures = OpenStore(path)->Figures("board");
    // The file holds scores 5 and 7; the 9 went to the in-memory store and never reached it, so
    // the best is 7.
    EXPECT_EQ(figures->runs, 2) << "the earlier run and the other process's commit";
    EXPECT_EQ(*figures->leaderboardBest, 7);
}

TEST(ServicesStoreTest, WithNowhereToWriteTheRunKeepsAStoreInMemory) {
    TempFolder folder;
    // SQLite creates a missing file but not a missing folder, so no store can be made at this
    // path.
    const std::string path = folder.File("missing-folder/services.sqlite3");
    std::vector<std::string> log;
    auto store = ServicesStore::OpenOrReplace(path, AchievementCatalog(), "ada", log);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->AddScore("board", 1, 1));
    EXPECT_NE(log.back().find("in memory"), std::string::npos);
}

TEST(ServicesStoreTest, ResetForgetsProgressButNotThePlayer) {
    TempFolder folder;
    auto store = OpenStore(folder.File("services.sqlite3"));
    // Differs from the "ada" given at open, so the last check can't pass by falling back to that
    // name.
    ASSERT_TRUE(store->SetPlayerName("grace"));
    ASSERT_TRUE(store->AddScore("board", 5, 5));
    ASSERT_TRUE(store->ReplaceSaved("Save", {9, 9}, 5));
    ASSERT_TRUE(store->Increment(GPGSIds::achievement_clear_4_lines_10_times, 2, 5));
    ASSERT_TRUE(store->Reset());
    const auto figures = store->Figures("board");
    EXPECT_EQ(figures->runs, 0);
    EXPECT_TRUE(figures->savedGames.empty());
    // After a reset the achievement is still listed, with 0 steps; at() would throw if it were
    // gone.
    EXPECT_EQ(figures->achievements.at("achievement_clear_4_lines_10_times").steps, 0);
    EXPECT_EQ(*store->PlayerName(), "grace");
}

}  // namespace
