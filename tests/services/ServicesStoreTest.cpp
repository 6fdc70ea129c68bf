/*
 * Checks the store of scores, achievements and saved games against two implementations, one on
 * SQLite and one on a JSON file. Each typed test runs once per kind, with the kind structs
 * supplying the store type and the ways to damage its file, and the fixture supplying the helpers
 * that open it. Tests often close a store and open the same path again, so that what they read
 * must have come from disk. The plain tests after them cover what only one kind can show: a locked
 * database, and the file store's write aside followed by a rename.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "progress/AchievementCatalog.h"
#include "progress/GPGSIds.h"
#include "progress/TempFolder.h"
#include "services/FileServicesStore.h"
#include "services/ServicesStore.h"
#include "services/SqliteServicesStore.h"

namespace {

using svc::ServicesStore;

// The two ways of keeping the store, each with how to damage its file.
struct SqliteKind {
    using Store = svc::SqliteServicesStore;
    static constexpr svc::StoreKind KIND = svc::StoreKind::Sqlite;
    // SQLite keeps user_version apart from the tables, so the data stays intact and only the
    // version gives the store a reason to refuse the file.
    static void MakeNewer(const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Leaves the 100-byte SQLite header in place but cuts the database behind it, so the file
    // still starts like a valid one.
    static void Truncate(const std::string& path) { std::filesystem::resize_file(path, 1000); }
};

struct FileKind {
    using Store = svc::FileServicesStore;
    static constexpr svc::StoreKind KIND = svc::StoreKind::File;
    // The rest of the document is written back as it was, so only the version number can make the
    // store refuse it.
    static void MakeNewer(const std::string& path) {
        auto file = nlohmann::json::parse(ReadText(path));
        file["version"] = 99;
        WriteText(path, file.dump());
    }
    // Half of a JSON object lacks its closing brace, so the text no longer parses.
    static void Truncate(const std::string& path) {
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    }
    static std::string ReadText(const std::string& path) {
        const auto bytes = ReadBytes(path);
        return {bytes.begin(), bytes.end()};
    }
    static void WriteText(const std::string& path, const std::string& text) {
        WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
};

// The helpers are public and static so that plain tests, which are not members of this fixture,
// can call them through a concrete kind.
template <class Kind>
class ServicesStoreTest : public ::testing::Test {
public:
    using Store = typename Kind::Store;

    [[nodiscard]] static std::string StorePath(const TempFolder& folder) {
        return folder.File(svc::StoreFileName(Kind::KIND));
    }
    // For paths that must open: a failure is recorded with its error and gives null. Tests that
    // expect trouble use OpenOrReplace instead.
    [[nodiscard]] static std::unique_ptr<ServicesStore> OpenStore(const std::string& path) {
        auto store = Store::Open(path, AchievementCatalog(), "ada");
        EXPECT_TRUE(store) << store.error();
        return store ? std::move(store.value()) : nullptr;
    }
    // Takes the route that recovers from a bad file, appending to the log a line for each thing it
    // had to do.
    [[nodiscard]] static std::unique_ptr<ServicesStore> OpenOrReplace(const std::string& path,
                                                                      std::vector<std::string>& log) {
        return svc::OpenServicesStore(Kind::KIND, path, AchievementCatalog(), "ada", log);
    }
};

struct KindNames {
    // Gives the test runs readable names, such as ServicesStoreTest/File, in place of a number.
    // The index argument is not needed.
    template <class Kind>
    static std::string GetName(int) {
        return Kind::KIND == svc::StoreKind::Sqlite ? "Sqlite" : "File";
    }
};
using StoreKinds = ::testing::Types<SqliteKind, FileKind>;
TYPED_TEST_SUITE(ServicesStoreTest, StoreKinds, KindNames);

// A failed read is recorded here and a default figure returned, so the calling test carries on and
// reports its other checks as well.
svc::StoreFigures::Achievement Figure(ServicesStore& store, const char* id) {
    auto figure = store.AchievementFigure(id);
    EXPECT_TRUE(figure) << figure.error();
    return figure ? *figure : svc::StoreFigures::Achievement{};
}

// The total is the number directly before "_times": in "clear_2_lines_2000_times" it is 2000, not
// 2. Names without such a number give 0, which marks an achievement unlocked in one go.
TEST(ServicesStoreNames, StepTotalsComeFromTheNames) {
    EXPECT_EQ(svc::StepsFromName("achievement_clear_2_lines_2000_times"), 2000);
    EXPECT_EQ(svc::StepsFromName("achievement_clear_4_lines_10_times"), 10);
    EXPECT_EQ(svc::StepsFromName("achievement_get_100k_score_points"), 0);
    EXPECT_EQ(svc::StepsFromName("achievement_clear_x_times"), 0);
    int incremental = 0;
    // The comparison adds 1 for each achievement that counts steps: 18 of the 24, which leaves 6
    // one-shot ones.
    for (const svc::AchievementDef& a : AchievementCatalog()) incremental += a.totalSteps > 0;
    EXPECT_EQ(AchievementCatalog().size(), 24u);
    EXPECT_EQ(incremental, 18);
}

TYPED_TEST(ServicesStoreTest, IncrementsAndUnlocksAreClampedAsTheServiceDoes) {
    TempFolder folder;
    auto store = this->OpenStore(this->StorePath(folder));
    const char* ten = GPGSIds::achievement_clear_4_lines_10_times;
    ASSERT_TRUE(store->Increment(ten, 9, 100));
    EXPECT_EQ(Figure(*store, ten).steps, 9);
    EXPECT_FALSE(Figure(*store, ten).unlocked);
    // 9 + 5 would be 14, so the steps stop at the total of 10, and the unlock is stamped with time
    // 200.
    ASSERT_TRUE(store->Increment(ten, 5, 200));  // past the total
    EXPECT_EQ(Figure(*store, ten).steps, 10);
    EXPECT_TRUE(Figure(*store, ten).unlocked);
    // Further, zero and negative steps all report success but change nothing; the unlock time is
    // checked at the end.
    ASSERT_TRUE(store->Increment(ten, 1, 300));
    ASSERT_TRUE(store->Increment(ten, 0, 300));
    ASSERT_TRUE(store->Increment(ten, -4, 300));
    EXPECT_EQ(Figure(*store, ten).steps, 10);

    const char* fifty = GPGSIds::achievement_clear_2_lines_50_times;
    // Progress is a percentage of the total: 50 % of 50 steps is 25. The 10 % reported next would
    // be 5, below what is already stored.
    ASSERT_TRUE(store->ReportProgress(fifty, 50.0, 400));
    EXPECT_EQ(Figure(*store, fifty).steps, 25);
    ASSERT_TRUE(store->ReportProgress(fifty, 10.0, 400));  // never lowers
    EXPECT_EQ(Figure(*store, fifty).steps, 25);
    ASSERT_TRUE(store->ReportProgress(fifty, 100.0, 500));  // an unlock of an incremental one
    EXPECT_EQ(Figure(*store, fifty).steps, 50);
    EXPECT_TRUE(Figure(*store, fifty).unlocked);

    const char* oneK = GPGSIds::achievement_get_1k_score_points;
    ASSERT_TRUE(store->Increment(oneK, 1, 600));  // a one-shot achievement takes no steps
    EXPECT_FALSE(Figure(*store, oneK).unlocked);
    ASSERT_TRUE(store->ReportProgress(oneK, 100.0, 700));
    ASSERT_TRUE(store->ReportProgress(oneK, 100.0, 900));
    // An unknown id is accepted without effect; the count of 24 views below shows that no entry
    // was added for it.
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

TYPED_TEST(ServicesStoreTest, LeaderboardShowsTheBestAndTopTenRunsAndSurvivesAReopen) {
    TempFolder folder;
    const std::string path = this->StorePath(folder);
    {
        auto store = this->OpenStore(path);
        // Run i scores i * 100 at time 1000 + i, so the best is 1200 at time 1012, and the ten
        // best end at 300, dropping 200 and 100.
        for (int i = 1; i <= 12; ++i) ASSERT_TRUE(store->AddScore("board", i * 100, 1000 + i));
        // A far higher score on another board, which would show up as the best if the boards were
        // mixed.
        ASSERT_TRUE(store->AddScore("other", 99999, 5));
        ASSERT_TRUE(store->Increment(GPGSIds::achievement_clear_3_lines_10_times, 3, 7));
    }
    // The first store went out of scope above, so these figures were read back from disk.
    auto store = this->OpenStore(path);
    const auto board = store->Leaderboard("board");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->playerName, "ada");
    EXPECT_TRUE(board->hasBest);
    EXPECT_EQ(board->best, 1200);
    ASSERT_EQ(board->topRuns.size(), 10u);
    EXPECT_EQ(board->topRuns.front().unixTime, 1012);
    EXPECT_EQ(board->topRuns.back().score, 300);
    const auto figures = store->Figures("board");
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->runs, 12);
    EXPECT_EQ(*figures->leaderboardBest, 1200);
    // The figures are keyed by the achievement's name, while Increment takes the id constant.
    EXPECT_EQ(figures->achievements.at("achievement_clear_3_lines_10_times").steps, 3);
    // A board without runs still yields figures, only with no best score in them.
    EXPECT_FALSE(store->Figures("empty")->leaderboardBest);
}

TYPED_TEST(ServicesStoreTest, ConflictingCommitsKeepTheLongestPlayedVersion) {
    TempFolder folder;
    auto store = this->OpenStore(this->StorePath(folder));
    const auto first = store->OpenSaved("Save", svc::ConflictResolution::UseLongestPlaytime);
    ASSERT_TRUE(first);
    // Revision 0 stands for a saved game that has not been written yet, and reading it gives empty
    // data, not an error.
    EXPECT_EQ(first->revision, 0);
    EXPECT_TRUE(store->ReadSaved("Save", 0)->empty());  // never written

    // The names do not follow the order of commits: "newer" has 200 s of play and is committed
    // first, "older" has 100 s and is committed last. A rule that kept the latest commit would
    // therefore fail here.
    const std::vector<std::uint8_t> older{1, 2, 3}, newer{4, 5, 6, 7};
    // Two saves opened the same version; the one played longer commits first.
    ASSERT_TRUE(store->CommitSaved("Save", first->revision, {"newer", 200}, newer, 10));
    // Its base, revision 0, is no longer the stored version, so the commit succeeds but is kept
    // beside the other one instead of replacing it.
    ASSERT_TRUE(store->CommitSaved("Save", first->revision, {"older", 100}, older, 11));
    ASSERT_EQ(store->SavedGames()->size(), 2u);  // a conflict, kept until the next open

    const auto resolved = store->OpenSaved("Save", svc::ConflictResolution::UseLongestPlaytime);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->description, "newer");
    EXPECT_EQ(resolved->playedSeconds, 200);
    EXPECT_EQ(*store->ReadSaved("Save", resolved->revision), newer);
    // Opening settled the conflict for good: the losing version is removed from the store.
    ASSERT_EQ(store->SavedGames()->size(), 1u);

    // A commit on the version still stored replaces it.
    const auto next = store->CommitSaved("Save", resolved->revision, {"third", 300}, older, 12);
    ASSERT_TRUE(next);
    ASSERT_EQ(store->SavedGames()->size(), 1u);
    EXPECT_FALSE(store->ReadSaved("Save", resolved->revision));  // the opened version is gone
    EXPECT_EQ(*store->ReadSaved("Save", next->revision), older);
}

TYPED_TEST(ServicesStoreTest, AStoreThatCannotBeReadIsSetAsideAndAFreshOneUsed) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage", [](const std::string& path) { WriteBytes(path, std::vector<std::uint8_t>(4096, 0x5a)); }},
        {"newer version",
         [](const std::string& path) {
             // The store is a temporary, closed at the end of this statement, so the damage that
             // follows is done to a finished file. The recorded run also gives the old store
             // something that the fresh one must not show.
             ASSERT_TRUE(ServicesStoreTest<TypeParam>::OpenStore(path)->AddScore("board", 5, 5));
             TypeParam::MakeNewer(path);
         }},
        {"truncated",
         [](const std::string& path) {
             ASSERT_TRUE(ServicesStoreTest<TypeParam>::OpenStore(path)->AddScore("board", 5, 5));
             TypeParam::Truncate(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = this->StorePath(folder);
        // Takes the first name for files set aside, so the damaged file has to move on to "-2" and
        // must not overwrite this one.
        WriteBytes(path + ".unreadable-1", {1});  // an earlier one stays
        c.damage(path);
        // Taken before the store is opened, so that the file set aside can be compared byte for
        // byte with what was there.
        const auto damaged = ReadBytes(path);
        std::vector<std::string> log;
        auto store = this->OpenOrReplace(path, log);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->AddScore("board", 10, 1));
        EXPECT_EQ(ReadBytes(path + ".unreadable-2"), damaged);
        EXPECT_EQ(ReadBytes(path + ".unreadable-1"), std::vector<std::uint8_t>{1});
        ASSERT_EQ(log.size(), 3u);
        EXPECT_NE(log[0].find("cannot be opened"), std::string::npos) << log[0];
        EXPECT_NE(log[1].find("unreadable-2"), std::string::npos);
        EXPECT_NE(log[2].find("fresh store"), std::string::npos);
        // Closes the fresh store before the path is opened again. The single run found then is the
        // one added after the recovery, not the earlier one with score 5.
        store.reset();
        EXPECT_EQ(this->OpenStore(path)->Figures("board")->runs, 1);
    }
}

// A locked database is in use, not damaged, so it must neither be renamed nor replaced while
// another connection holds it.
TEST(SqliteServicesStoreTest, AStoreBusyPastTheTimeoutStaysWhereItIsAndTheRunGoesOnInMemory) {
    TempFolder folder;
    const std::string path = ServicesStoreTest<SqliteKind>::StorePath(folder);
    const auto OpenStore = ServicesStoreTest<SqliteKind>::OpenStore;
    ASSERT_TRUE(OpenStore(path)->AddScore("board", 5, 5));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the transaction stays open while the store
    // tries to open the same file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO scores (leaderboard, score, submitted) VALUES ('board', 7, 7)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<std::string> log;
    // Starts at the other value, so the check below passes only if Open sets the fault itself.
    svc::StoreOpenFault fault = svc::StoreOpenFault::Damaged;
    EXPECT_FALSE(svc::SqliteServicesStore::Open(path, AchievementCatalog(), "ada", fault));
    EXPECT_EQ(fault, svc::StoreOpenFault::Unavailable);
    auto store = svc::SqliteServicesStore::OpenOrReplace(path, AchievementCatalog(), "ada", log);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->AddScore("board", 9, 9));  // in memory
    // The other connection can still commit, because the database was left in its place.
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("locked"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("where it is"), std::string::npos) << log[1];
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable-1"));
    // The file holds the scores 5 and 7. The 9 went to the store in memory, so it counts neither
    // as a run nor as the best.
    const auto figures = OpenStore(path)->Figures("board");
    EXPECT_EQ(figures->runs, 2) << "the earlier run and the other process's commit";
    EXPECT_EQ(*figures->leaderboardBest, 7);
}

TYPED_TEST(ServicesStoreTest, WithNowhereToWriteTheRunKeepsAStoreInMemory) {
    TempFolder folder;
    // The parent folder does not exist, so neither the store nor a fresh replacement can be
    // created at this path.
    const std::string path = folder.File(std::string("missing-folder/") + svc::StoreFileName(TypeParam::KIND));
    std::vector<std::string> log;
    auto store = this->OpenOrReplace(path, log);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->AddScore("board", 1, 1));
    EXPECT_NE(log.back().find("in memory"), std::string::npos);
}

TYPED_TEST(ServicesStoreTest, ResetForgetsProgressButNotThePlayer) {
    TempFolder folder;
    auto store = this->OpenStore(this->StorePath(folder));
    ASSERT_TRUE(store->SetPlayerName("grace"));
    ASSERT_TRUE(store->AddScore("board", 5, 5));
    ASSERT_TRUE(store->ReplaceSaved("Save", {9, 9}, 5));
    ASSERT_TRUE(store->Increment(GPGSIds::achievement_clear_4_lines_10_times, 2, 5));
    ASSERT_TRUE(store->Reset());
    const auto figures = store->Figures("board");
    EXPECT_EQ(figures->runs, 0);
    EXPECT_TRUE(figures->savedGames.empty());
    // The achievement is still listed, with its steps back at 0; at() would throw if the reset had
    // removed the entry.
    EXPECT_EQ(figures->achievements.at("achievement_clear_4_lines_10_times").steps, 0);
    EXPECT_EQ(*store->PlayerName(), "grace");
}


// The file store alone: what a write that stops half way leaves, and what of a
// file it does not take.
using FileStore = ServicesStoreTest<FileKind>;

TEST(FileServicesStoreTest, AKillBetweenTheWriteAsideAndTheRenameLeavesTheLastGoodFile) {
    TempFolder folder;
    const std::string path = FileStore::StorePath(folder);
    ASSERT_TRUE(FileStore::OpenStore(path)->AddScore("board", 5, 5));
    const auto good = ReadBytes(path);
    // What a process killed after writing half of the next version aside leaves.
    WriteBytes(path + ".tmp", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2));
    // The log has to stay empty: a leftover from an interrupted write is no damage to the store,
    // and the file beside it is read as usual.
    std::vector<std::string> log;
    auto store = FileStore::OpenOrReplace(path, log);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(store->Figures("board")->runs, 1);
    // This write uses the same temporary name, so it replaces the leftover, and its rename takes
    // the name away again.
    ASSERT_TRUE(store->AddScore("board", 7, 7));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(FileStore::OpenStore(path)->Figures("board")->runs, 2);
}

TEST(FileServicesStoreTest, AWriteThatFailsChangesNeitherTheStoreNorTheFile) {
    TempFolder folder;
    const std::string path = FileStore::StorePath(folder);
    auto store = FileStore::OpenStore(path);
    ASSERT_TRUE(store->AddScore("board", 5, 5));
    const auto before = ReadBytes(path);
    // A directory under the temporary name makes each write fail at its first step, before the
    // real file is touched.
    std::filesystem::create_directory(path + ".tmp");  // nowhere to write aside
    const char* ten = GPGSIds::achievement_clear_4_lines_10_times;
    EXPECT_FALSE(store->AddScore("board", 9, 9));
    EXPECT_FALSE(store->Increment(ten, 3, 9));
    EXPECT_FALSE(store->CommitSaved("Save", 0, {"d", 10}, {1, 2}, 9));
    EXPECT_EQ(ReadBytes(path), before);
    // The same store object is asked here, so a failed write must also leave the state in memory
    // unchanged.
    EXPECT_EQ(store->Figures("board")->runs, 1);
    EXPECT_EQ(Figure(*store, ten).steps, 0);
    EXPECT_TRUE(store->SavedGames()->empty());
    std::filesystem::remove(path + ".tmp");
    ASSERT_TRUE(store->Increment(ten, 3, 10));
    // 3 and not 6: the increment that failed earlier was not kept to be written along with this
    // one.
    EXPECT_EQ(Figure(*FileStore::OpenStore(path), ten).steps, 3);
}

TEST(FileServicesStoreTest, AFileThatIsNoStoreOfOursIsDamagedAndLeftAsItWas) {
    TempFolder folder;
    const std::string path = FileStore::StorePath(folder);
    // Commits a saved game first, so that the edits below have a first entry under "savedGames" to
    // change.
    ASSERT_TRUE(FileStore::OpenStore(path)->CommitSaved("Save", 0, {"d", 10}, {1, 2, 3}, 9));
    const auto good = nlohmann::json::parse(FileKind::ReadText(path));
    struct Case {
        const char* name;
        std::string text;
    };
    // Works on a copy of the good document and changes one place in it, so each case can fail for
    // one reason only.
    const auto with = [&good](const char* pointer, nlohmann::json value) {
        auto changed = good;
        changed[nlohmann::json::json_pointer(pointer)] = std::move(value);
        return changed.dump();
    };
    // Some cases are well-formed JSON that contradicts itself: a run with id 9 where no run was
    // recorded, or revision 5 after a single commit.
    const Case cases[] = {
        {"empty", ""},
        {"not an object", "[1, 2]"},
        {"another format", with("/format", "something-else")},
        {"no version", [&good] { auto c = good; c.erase("version"); return c.dump(); }()},
        {"a newer version", with("/version", 2)},
        {"a name that is no text", with("/player", 12)},
        {"a run beyond the last", with("/runs", nlohmann::json::array({{{"id", 9}, {"leaderboard", "b"}, {"score", 1}, {"submitted", 1}}}))},
        {"steps that are no number", with("/achievements/achievement_clear_4_lines_10_times/steps", "3")},
        {"data that is no base64", with("/savedGames/0/data", "AQI*")},
        {"a revision beyond the last", with("/savedGames/0/revision", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileKind::WriteText(path, c.text);
        // Starts as Unavailable, so that Damaged can only have come from Open.
        svc::StoreOpenFault fault = svc::StoreOpenFault::Unavailable;
        EXPECT_FALSE(svc::FileServicesStore::Open(path, AchievementCatalog(), "ada", fault));
        EXPECT_EQ(fault, svc::StoreOpenFault::Damaged);
        // Open only reports the damage and leaves the file alone; setting it aside is part of
        // OpenOrReplace.
        EXPECT_EQ(FileKind::ReadText(path), c.text);
    }
    // The unchanged document, written out the same way, opens again, so the refusals above come
    // from the edits and not from rewriting the file.
    FileKind::WriteText(path, good.dump());
    auto store = FileStore::OpenStore(path);
    EXPECT_EQ(store->SavedGames()->at(0).data, (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
