/*
 * Follows a save record from the model to the disk and the cloud and back. The manager stamps and
 * serializes its model and hands the bytes to a writer that may work in the background, so tests
 * call Flush, or WaitUntilIdle on a bare writer, before they read files. The cloud path runs
 * through GooglePlayManager to a fake whose answers wait for Poll: one poll for the open, a second
 * for the read or commit. Faults come from interrupted writes, damaged files and chosen fake
 * answers; the checks then compare files, model and log.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestThreads.h"
#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "services/FakeGameServices.h"

namespace {

using Manager = SaveManager<VitrellBlocksSave>;
using Step = SaveFileStore::Step;
using svc::SavedGameStatus;

// Thrown to break off a write in the middle. A type of its own keeps EXPECT_THROW from accepting
// some other error.
struct Stopped {};

// Matches any part of a line, so a check can name the telling words without the path or reason
// around them.
bool Logged(const std::string& part) {
    const auto& lines = eng::Log::Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// A record recognisable by its best score. The one filled cell is derived from it and stays within
// 1 to 7: a score of 10 gives 3 + 1 = 4, and 20 gives 6 + 1 = 7.
VitrellBlocksSave RecordWithBest(int highscore) {
    VitrellBlocksSave r;
    r.highscore = highscore;
    IntMatrix well(20, 10);
    well(0, 0) = highscore % 7 + 1;
    r.gameField = well;
    return r;
}

// Gives each test an empty folder and a fake service hooked into the manager. OnDisk and PutOnDisk
// use the record format directly, so files are made and judged without the manager under test.
class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Clear();
        GooglePlayManager::SetServices(&services);
    }
    void TearDown() override { GooglePlayManager::SetServices(nullptr); }

    // Returns nothing when the bytes do not form a record, so a test can assert that a file is
    // whole before looking inside it.
    [[nodiscard]] std::optional<VitrellBlocksSave> OnDisk(const std::string& name = "VitrellBlocksSave.dat") const {
        const auto read = VitrellBlocksSaveFormat{}.Deserialize(ReadBytes(folder.File(name)));
        if (!read) return std::nullopt;
        return *read;
    }

    // Writes only the bytes the record fills, not its whole buffer. A keepBytes below that length
    // leaves a file cut short; the default is larger than any record and keeps it whole.
    void PutOnDisk(const std::string& name, const VitrellBlocksSave& r, std::size_t keepBytes = SIZE_MAX) {
        const SerializedRecord s = VitrellBlocksSaveFormat{}.Serialize(r);
        std::vector<std::uint8_t> bytes(s.buffer.begin(), s.buffer.begin() + static_cast<std::ptrdiff_t>(std::min(keepBytes, s.length)));
        WriteBytes(folder.File(name), bytes);
    }

    svc::FakeGameServices services;
    TempFolder folder;
    eng::Service<GooglePlayManager> facade;
};

TEST_F(SaveManagerTest, SavesStampedRecordAndKeepsThePreviousAsBackup) {
    Manager m(folder.Path());
    EXPECT_EQ(m.filePath, folder.File("VitrellBlocksSave.dat"));
    EXPECT_EQ(m.saveName, "VitrellBlocksSave");
    m.utcNow = [] { return std::int64_t{1000}; };
    m.model.highscore = 1;
    m.Save();
    // Without this wait the second save could overtake the first while it is still queued, and
    // there would be no older record to become the backup.
    m.Flush();
    m.utcNow = [] { return std::int64_t{1001}; };
    m.model.highscore = 2;
    m.Save();
    m.Flush();
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->highscore, 2);
    EXPECT_EQ(OnDisk()->saveTime, 1001);
    ASSERT_TRUE(OnDisk("VitrellBlocksSave.dat.bak"));
    EXPECT_EQ(OnDisk("VitrellBlocksSave.dat.bak")->highscore, 1);
    // The file holds only the bytes in use, 437 for this record without a well, while the cloud is
    // sent the full 2048-byte buffer.
    EXPECT_EQ(ReadBytes(folder.File("VitrellBlocksSave.dat")).size(), 437u);
}

// The app is stopped after each step of the durable write (and, while the
// temporary file is written, with only part of it on disk): the next start
// always reads a whole record, the old one or the new one.
TEST_F(SaveManagerTest, ASaveStoppedAtAnyStepLeavesAWholeRecord) {
    struct Case {
        Step stopAfter;
        std::optional<std::size_t> tempBytesLeft;  // the temporary file cut to this length
        int expected;                              // the best score the next start reads
    };
    // The expected score changes from 1 to 2 at Replaced: that step is the moment the new record
    // counts. Before it, even with the temporary file empty, cut at 600 bytes or complete, the
    // next start must find the old record.
    const std::vector<Case> cases = {
        {Step::TempOpened, std::nullopt, 1},  {Step::TempWritten, 0, 1},          {Step::TempWritten, 600, 1},
        {Step::TempWritten, std::nullopt, 1}, {Step::TempSynced, std::nullopt, 1}, {Step::TempClosed, std::nullopt, 1},
        {Step::OldBackupRemoved, std::nullopt, 1}, {Step::BackupKept, std::nullopt, 1},
        {Step::Replaced, std::nullopt, 2},    {Step::FolderSynced, std::nullopt, 2},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        {
            // Two saves leave both a save file and a backup, so the step that removes an old
            // backup has something to remove. The inner scope ends this manager before the store
            // below works on the same files.
            Manager first(dir.Path());
            first.model = RecordWithBest(1);
            first.Save();
            first.Flush();
            first.Save();  // a backup exists too
        }
        SaveFileStore store(dir.File("VitrellBlocksSave.dat"));
        store.onStep = [&](Step step) {
            // The hook is called after each step, so throwing here leaves the files as that step
            // left them and none of the later steps run.
            if (step != c.stopAfter) return;
            // Imitates data that had not fully reached the disk when the app stopped.
            if (c.tempBytesLeft) std::filesystem::resize_file(store.TempPath(), *c.tempBytesLeft);
            throw Stopped{};
        };
        const SerializedRecord next = VitrellBlocksSaveFormat{}.Serialize(RecordWithBest(2));
        EXPECT_THROW((void)store.Write(next.Record(), true), Stopped);

        eng::Log::Clear();
        Manager restarted(dir.Path());
        restarted.LoadFromFile();
        EXPECT_EQ(restarted.model.highscore, c.expected) << "stopped after step " << static_cast<int>(c.stopAfter);
        // The right score alone is not enough: the start must not have met a damaged file on its
        // way to it.
        EXPECT_FALSE(Logged("cannot be read")) << "stopped after step " << static_cast<int>(c.stopAfter);
        // The next save completes over whatever the stop left behind.
        restarted.model.highscore = 3;
        restarted.Save();
        restarted.Flush();
        Manager after(dir.Path());
        after.LoadFromFile();
        EXPECT_EQ(after.model.highscore, 3);
        // Looks for the wider word, so any failure logged since the restart counts, whether in
        // loading, saving or loading again.
        EXPECT_FALSE(Logged("cannot")) << "stopped after step " << static_cast<int>(c.stopAfter);
    }
}

TEST_F(SaveManagerTest, SavesLandInOrderAndTheNewestWins) {
    Manager m(folder.Path());
    // No waiting between saves, so records pile up behind the writer and most of the queueing
    // happens here.
    for (int best = 1; best <= 200; ++best) {
        m.model = RecordWithBest(best);
        m.Save();
    }
    m.Flush();
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->highscore, 200);
    // Saves that waited while a newer one arrived were skipped; whatever
    // became the backup is a whole, older record.
    const std::vector<std::string> names = folder.Names();
    // How many saves were really written depends on timing. If only one was, there is no backup;
    // if more were, the save file and backup are the only two files.
    if (names.size() == 2) {
        ASSERT_TRUE(OnDisk("VitrellBlocksSave.dat.bak"));
        EXPECT_LT(OnDisk("VitrellBlocksSave.dat.bak")->highscore, 200);
    } else {
        EXPECT_EQ(names, std::vector<std::string>{"VitrellBlocksSave.dat"});
    }
}

// The rule under test is the order of choice: the save file, then the backup, then defaults. Files
// that cannot be read are moved aside under a new name instead of being deleted.
TEST_F(SaveManagerTest, LoadFromFileFindsAUsableRecordWhateverTheDiskHolds) {
    enum Disk { NONE, WHOLE, HALF, EMPTY, PIPE, FOLDER };
    struct Case {
        const char* name;
        Disk main;
        Disk backup;
        int expected;  // best score after the load; -1 means the record before the load
        std::vector<std::string> filesAfter;
    };
    // With no files at all the record in memory is left alone, hence -1; with damaged files and no
    // good backup it is reset to defaults, hence 0. A backup that was used stays under its own
    // name and is not renamed to the save file.
    const std::vector<Case> cases = {
        {"fresh install", NONE, NONE, -1, {}},
        {"good file", WHOLE, WHOLE, 10, {"VitrellBlocksSave.dat", "VitrellBlocksSave.dat.bak"}},
        {"damaged file, good backup", HALF, WHOLE, 20,
         {"VitrellBlocksSave.dat.bak", "VitrellBlocksSave.dat.unreadable-1"}},
        {"empty file, good backup", EMPTY, WHOLE, 20,
         {"VitrellBlocksSave.dat.bak", "VitrellBlocksSave.dat.unreadable-1"}},
        {"damaged file, no backup", HALF, NONE, 0, {"VitrellBlocksSave.dat.unreadable-1"}},
        {"damaged file and backup", HALF, HALF, 0,
         {"VitrellBlocksSave.dat.bak.unreadable-1", "VitrellBlocksSave.dat.unreadable-1"}},
        {"only a backup", NONE, WHOLE, 20, {"VitrellBlocksSave.dat.bak"}},
        // Neither may block the load or be taken for a record.
        {"a pipe in place of the file", PIPE, WHOLE, 20,
         {"VitrellBlocksSave.dat.bak", "VitrellBlocksSave.dat.unreadable-1"}},
        {"a folder in place of the file", FOLDER, NONE, 0, {"VitrellBlocksSave.dat.unreadable-1"}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        // Puts one kind of content at a name; the score tells afterwards which of the two files
        // was read, 10 for the save file and 20 for the backup.
        const auto put = [&](const std::string& name, Disk disk, int best) {
            if (disk == NONE) return;
            if (disk == PIPE) {
                // Nothing ever opens the other end, so an ordinary blocking open for reading would
                // hang the load.
                ASSERT_EQ(::mkfifo(dir.File(name).c_str(), 0644), 0);
                return;
            }
            if (disk == FOLDER) {
                std::filesystem::create_directory(dir.File(name));
                return;
            }
            const SerializedRecord s = VitrellBlocksSaveFormat{}.Serialize(RecordWithBest(best));
            const std::size_t length = disk == WHOLE ? s.length : disk == HALF ? s.length / 2 : 0;
            WriteBytes(dir.File(name), {s.buffer.begin(), s.buffer.begin() + static_cast<std::ptrdiff_t>(length)});
        };
        put("VitrellBlocksSave.dat", c.main, 10);
        put("VitrellBlocksSave.dat.bak", c.backup, 20);
        // Reading a pipe here would block the test itself, and a folder has no bytes, so both are
        // left out.
        const auto mainBefore = c.main == PIPE || c.main == FOLDER ? std::vector<std::uint8_t>{}
                                                                  : ReadBytes(dir.File("VitrellBlocksSave.dat"));

        eng::Log::Clear();
        Manager m(dir.Path());
        // A value neither file holds, which tells an untouched record from one reset to defaults.
        m.model.highscore = -1;
        m.LoadFromFile();
        EXPECT_EQ(m.model.highscore, c.expected) << c.name;
        if (c.expected == 0) {
            // The whole record is compared, so nothing of the damaged file may have leaked into
            // it.
            EXPECT_EQ(m.model, VitrellBlocksSave{}) << c.name;
        }
        EXPECT_EQ(dir.Names(), c.filesAfter) << c.name;
        if (c.main == HALF || c.main == EMPTY) {
            // The file set aside keeps its bytes exactly as they were, so whatever it still holds
            // is not lost.
            EXPECT_EQ(ReadBytes(dir.File("VitrellBlocksSave.dat.unreadable-1")), mainBefore) << c.name;
            EXPECT_TRUE(Logged("cannot be read")) << c.name;
            EXPECT_TRUE(Logged("kept the unreadable file as")) << c.name;
        }
    }
}

TEST_F(SaveManagerTest, ADamagedFileNeverReplacesTheBackup) {
    // Only the first 300 bytes are kept, which is not a readable record.
    PutOnDisk("VitrellBlocksSave.dat", RecordWithBest(10), 300);
    PutOnDisk("VitrellBlocksSave.dat.bak", RecordWithBest(20));
    Manager m(folder.Path());  // never loaded from the file, as after a cloud load
    m.model = RecordWithBest(30);
    m.Save();
    m.Flush();
    // A save normally turns the current file into the backup. Here that would replace the good 20
    // with a broken file, so the writer must check the file first and move it aside instead.
    EXPECT_TRUE(Logged("Save: kept the unreadable file as"));
    EXPECT_EQ(OnDisk()->highscore, 30);
    EXPECT_EQ(OnDisk("VitrellBlocksSave.dat.bak")->highscore, 20);
    EXPECT_EQ(ReadBytes(folder.File("VitrellBlocksSave.dat.unreadable-1")).size(), 300u);
}

TEST_F(SaveManagerTest, AFailedWriteIsLoggedAndTheRecordKept) {
    // The folder does not exist and is not created by the manager, so the write fails at its first
    // step; the record in memory must survive that.
    Manager m(folder.File("missing-folder"));
    m.model.highscore = 5;
    m.Save();
    m.Flush();
    EXPECT_TRUE(Logged("cannot create"));
    EXPECT_EQ(m.model.highscore, 5);
}

TEST_F(SaveManagerTest, EraseWritesFreshDefaultsStampedWithTheEraseTime) {
    Manager m(folder.Path());
    m.model = RecordWithBest(99);
    m.model.languageId = 4;
    m.Save();
    m.utcNow = [] { return std::int64_t{1234567}; };
    // The save before it was not flushed, so the erased record also has to land after one that may
    // still be waiting.
    m.Erase();
    m.Flush();
    // Everything is back at its default except the time stamp: neither the best score of 99 nor
    // the language 4 may remain.
    VitrellBlocksSave want;
    want.saveTime = 1234567;
    EXPECT_EQ(m.model, want);
    EXPECT_EQ(OnDisk(), want);
}

TEST_F(SaveManagerTest, SavesToTheCloudOnlyWhenSignedInWithSavedGames) {
    struct Case {
        bool signedIn;
        bool savedGames;
        std::size_t opens;
    };
    // All four combinations, of which only signed in together with saved games enabled reaches the
    // cloud.
    for (const Case c : {Case{false, false, 0}, Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        svc::FakeGameServices fake;
        GooglePlayManager::SetServices(&fake);
        GooglePlayManager::InitGooglePlayGames(c.savedGames);
        fake.authenticated = c.signedIn;
        Manager m(folder.Path());
        m.Save();
        fake.Poll();
        // One poll answers the open, the next the commit, so a commit missing after both was never
        // made.
        fake.Poll();
        EXPECT_EQ(fake.opens.size(), c.opens);
        EXPECT_EQ(fake.commits.size(), c.opens);
        m.Flush();
        // The file is written in all four cases, whatever the cloud does.
        EXPECT_TRUE(OnDisk());
        // Done before the local fake goes out of scope, so the manager does not keep a pointer to
        // it.
        GooglePlayManager::SetServices(&services);
    }
}

TEST_F(SaveManagerTest, CloudSaveCommitsTheWholeBufferWithItsPlayedTime) {
    GooglePlayManager::InitGooglePlayGames(true);
    services.authenticated = true;
    Manager m(folder.Path());
    m.utcNow = [] { return std::int64_t{1700000123}; };
    m.model = RecordWithBest(40);
    m.Save();
    // Save asks for the open at once; only the answer and the commit after it need polling.
    ASSERT_EQ(services.opens.size(), 1u);
    EXPECT_EQ(services.opens[0].filename, "VitrellBlocksSave");
    EXPECT_EQ(services.opens[0].source, svc::DataSource::ReadCacheOrNetwork);
    EXPECT_EQ(services.opens[0].resolution, svc::ConflictResolution::UseLongestPlaytime);
    services.Poll();  // opened: commit
    ASSERT_EQ(services.commits.size(), 1u);
    // The time stamp doubles as the played time, so resolving a conflict by the longest playtime
    // picks the save with the latest stamp.
    EXPECT_EQ(services.commits[0].update.totalTimePlayedSeconds, 1700000123);
    // Tests only that the description starts with these words; what follows is left open.
    EXPECT_EQ(services.commits[0].update.description.rfind("Last save: ", 0), 0u);
    EXPECT_EQ(services.commits[0].data.size(), 2048u);
    EXPECT_EQ(services.commits[0].data, m.SerializeModel());
    services.Poll();  // committed
    EXPECT_TRUE(Logged("OnSavedGameData: Success"));

    services.commitAnswer = SavedGameStatus::TimeoutError;
    m.Save();
    services.Poll();
    services.Poll();
    EXPECT_TRUE(Logged("OnSavedGameData: TimeoutError"));

    services.openAnswer = SavedGameStatus::AuthenticationError;
    m.Save();
    services.Poll();
    services.Poll();
    // Still the two commits from before, the successful one and the one that timed out.
    EXPECT_EQ(services.commits.size(), 2u);  // a save whose open fails does nothing

    // Now the open throws instead of answering; Save must not let that stop the file from being
    // written.
    services.openThrows = true;
    m.model.highscore = 41;
    m.Save();
    m.Flush();
    EXPECT_EQ(OnDisk()->highscore, 41);  // the file is written all the same
}

TEST_F(SaveManagerTest, CloudLoadEndsInExactlyOneCallback) {
    const VitrellBlocksSave cloud = RecordWithBest(500);
    const SerializedRecord cloudBytes = VitrellBlocksSaveFormat{}.Serialize(cloud);
    struct Case {
        const char* name;
        SavedGameStatus open;
        SavedGameStatus read;
        std::vector<std::uint8_t> data;
        std::optional<SavedGameStatus> failStatus;  // none: success expected
        std::vector<std::string> log;
        bool explained = false;  // a further line says why the data is not a record
    };
    // The cases fail one stage later each time: at the open, at the read, and finally in data that
    // arrives well but is empty or no record. The last two report InternalError although the
    // service itself answered Success.
    const std::vector<Case> cases = {
        {"record", SavedGameStatus::Success, SavedGameStatus::Success, cloudBytes.buffer, std::nullopt,
         {"OnLoadGameOpened: Success!", "OnLoadGameData: Success!"}},
        {"open times out", SavedGameStatus::TimeoutError, SavedGameStatus::Success, cloudBytes.buffer,
         SavedGameStatus::TimeoutError, {"OnLoadGameOpened: Fail!TimeoutError"}},
        {"open refused", SavedGameStatus::AuthenticationError, SavedGameStatus::Success, cloudBytes.buffer,
         SavedGameStatus::AuthenticationError, {"OnLoadGameOpened: Fail!AuthenticationError"}},
        {"read fails", SavedGameStatus::Success, SavedGameStatus::InternalError, cloudBytes.buffer,
         SavedGameStatus::InternalError, {"OnLoadGameOpened: Success!", "OnLoadGameData: Fail!"}},
        // The first start of a player: calm words, and the file is read.
        {"never written", SavedGameStatus::Success, SavedGameStatus::Success, {}, SavedGameStatus::InternalError,
         {"OnLoadGameOpened: Success!", "OnLoadGameData: no saved game in the cloud yet; the file is read instead"}},
        {"not a record", SavedGameStatus::Success, SavedGameStatus::Success, {1, 2, 3, 4},
         SavedGameStatus::InternalError, {"OnLoadGameOpened: Success!", "OnLoadGameData: Fail!"}, true},
    };
    for (const Case& c : cases) {
        svc::FakeGameServices fake;
        GooglePlayManager::SetServices(&fake);
        fake.openAnswer = c.open;
        fake.readAnswer = c.read;
        fake.cloudData = c.data;
        eng::Log::Clear();
        Manager m(folder.Path());
        m.model.highscore = 7;
        int successes = 0;
        std::vector<SavedGameStatus> failures;
        m.LoadFromCloud([&] { ++successes; }, [&](SavedGameStatus s) { failures.push_back(s); });
        fake.Poll();
        fake.Poll();
        // Nothing is left to answer, so no second callback can arrive after the counts below are
        // taken.
        EXPECT_FALSE(fake.HasPendingAnswers()) << c.name;
        if (c.failStatus) {
            EXPECT_EQ(successes, 0) << c.name;
            EXPECT_EQ(failures, std::vector<SavedGameStatus>{*c.failStatus}) << c.name;
            // A failed load must not touch the record in memory.
            EXPECT_EQ(m.model.highscore, 7) << c.name;
        } else {
            EXPECT_EQ(successes, 1) << c.name;
            EXPECT_TRUE(failures.empty()) << c.name;
            EXPECT_EQ(m.model, cloud) << c.name;
        }
        std::vector<std::string> lines = eng::Log::Lines();
        if (c.explained) {
            ASSERT_EQ(lines.size(), c.log.size() + 1) << c.name;
            // The reason at the end of this line may vary, so only its start is compared; it is
            // then taken off so that the rest can be compared as a whole.
            EXPECT_EQ(lines.back().rfind("OnLoadGameData: the cloud data is not a save record: ", 0), 0u) << c.name;
            lines.pop_back();
        }
        EXPECT_EQ(lines, c.log) << c.name;
        // Both callbacks are dropped once the load has ended, whichever was called, so they hold
        // on to nothing the caller captured.
        EXPECT_FALSE(m.onLoadFromCloudSuccess) << c.name;
        EXPECT_FALSE(m.onLoadFromCloudFail) << c.name;
        GooglePlayManager::SetServices(&services);
    }
}

TEST_F(SaveManagerTest, CloudOpenThatCannotStartFailsAtOnceWithInternalError) {
    services.openThrows = true;
    Manager m(folder.Path());
    std::vector<SavedGameStatus> failures;
    m.LoadFromCloud([] { FAIL(); }, [&](SavedGameStatus s) { failures.push_back(s); });
    // No poll has run: the failure is reported from inside LoadFromCloud, so callers must be ready
    // for their callback before the call returns.
    EXPECT_EQ(failures, std::vector<SavedGameStatus>{SavedGameStatus::InternalError});
}

TEST_F(SaveManagerTest, ClearedCallbacksAreNotCalledButTheCloudRecordStillArrives) {
    services.cloudData = VitrellBlocksSaveFormat{}.Serialize(RecordWithBest(70)).buffer;
    Manager m(folder.Path());
    m.LoadFromCloud([] { FAIL(); }, [](SavedGameStatus) { FAIL(); });
    // Clearing silences the callbacks but does not cancel the load: its record still replaces the
    // model when it arrives.
    m.ClearLoadFromCloudCallbacks();
    services.Poll();
    services.Poll();
    EXPECT_EQ(m.model.highscore, 70);
}

// The reader's ranges hold on the way out too: a record that would be set
// aside at the next start is never stored, so the last good one stays.
TEST_F(SaveManagerTest, ARecordTheReaderWouldRefuseIsNotStored) {
    GooglePlayManager::InitGooglePlayGames(true);
    services.authenticated = true;
    Manager m(folder.Path());
    m.model = RecordWithBest(10);
    m.Save();
    m.Flush();
    services.Poll();
    services.Poll();
    // Counted after the good save has been polled to its end, so any later commit must come from a
    // refused record.
    const std::size_t commits = services.commits.size();
    const auto good = ReadBytes(folder.File("VitrellBlocksSave.dat"));
    // Each change breaks a single rule of an otherwise good record, so every check has to work by
    // itself.
    const std::vector<std::function<void(VitrellBlocksSave&)>> refused = {
        [](VitrellBlocksSave& r) { r.score = -5; },
        [](VitrellBlocksSave& r) { r.levelTime = -1.f; },
        [](VitrellBlocksSave& r) { (*r.gameField)(3, 3) = -1; },
        [](VitrellBlocksSave& r) { r.activeTetrominoData = {7, 1}; },
    };
    for (const auto& change : refused) {
        eng::Log::Clear();
        // A different score from the stored 10, so the bytes on disk would change if the record
        // were written by mistake.
        m.model = RecordWithBest(11);
        change(m.model);
        m.Save();
        m.Flush();
        services.Poll();
        services.Poll();
        EXPECT_TRUE(Logged("Save: refused to store a record"));
        EXPECT_EQ(ReadBytes(folder.File("VitrellBlocksSave.dat")), good);
        EXPECT_EQ(services.commits.size(), commits) << "nor sent to the cloud";
    }
}

// A failed write leaves only what was there before: no temporary file.
TEST_F(SaveManagerTest, AFailedWriteRemovesItsTemporaryFile) {
    PutOnDisk("VitrellBlocksSave.dat", RecordWithBest(10));
    SaveFileStore store(folder.File("VitrellBlocksSave.dat"));
    // The folder where the temporary file would be replaced by the save
    // file is taken: the last step before the rename fails.
    std::filesystem::create_directory(folder.File("VitrellBlocksSave.dat.bak"));
    // The entry inside makes the folder non-empty, so it cannot simply be removed like an old
    // backup file and the write has to fail there.
    std::filesystem::create_directory(folder.File("VitrellBlocksSave.dat.bak/x"));
    const SerializedRecord next = VitrellBlocksSaveFormat{}.Serialize(RecordWithBest(20));
    const eng::Status written = store.Write(next.Record(), true);
    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(store.TempPath()));
    // The write failed before the rename, so the save file itself is as it was.
    EXPECT_EQ(OnDisk()->highscore, 10);
}

}  // namespace

// A written record's memory comes back for the next record to be serialized
// into, so saving again and again reuses the same few buffers.
TEST_F(SaveManagerTest, TheWriterHandsBackTheMemoryOfWrittenRecords) {
    // The second argument is the check for a readable record. It accepts anything here, because
    // the test writes plain bytes that are no record.
    SaveWriter writer(folder.File("VitrellBlocksSave.dat"), [](std::span<const std::uint8_t>) { return eng::Ok(); });
    // Nothing has been written yet, so there is no memory to hand back; an empty vector says so.
    EXPECT_EQ(writer.TakeRoom().capacity(), 0u);
    std::vector<std::uint8_t> bytes(300, 7);
    // Moving a vector passes its memory along, so finding this address again below proves reuse
    // rather than a new allocation of the same size.
    const std::uint8_t* memory = bytes.data();
    writer.Submit(std::move(bytes));
    // The memory is the writer's until the write is done, so it can only be asked back after this.
    writer.WaitUntilIdle();
    const std::vector<std::uint8_t> room = writer.TakeRoom();
    EXPECT_EQ(room.data(), memory);
    EXPECT_GE(room.capacity(), 300u);
    EXPECT_EQ(writer.TakeRoom().capacity(), 0u) << "each buffer is handed out once";
    EXPECT_EQ(ReadBytes(folder.File("VitrellBlocksSave.dat")), std::vector<std::uint8_t>(300, 7));
}

// Rooms made ahead are handed out like those of written records, and what
// is written into one is the bytes submitted.
TEST_F(SaveManagerTest, RoomsMadeAheadAreHandedOutAndWrittenAsAnyOther) {
    SaveWriter writer(folder.File("VitrellBlocksSave.dat"), [](std::span<const std::uint8_t>) { return eng::Ok(); });
    writer.ReserveRooms(4096);
    writer.ReserveRooms(4096);  // tops up, never past the rooms kept
    std::size_t rooms = 0;
    std::vector<std::uint8_t> room;
    // Takes rooms until one comes back smaller than what was reserved, which means none are left.
    // The last full one is kept to write with.
    for (std::vector<std::uint8_t> taken; (taken = writer.TakeRoom()).capacity() >= 4096;) {
        ++rooms;
        room = std::move(taken);
    }
    EXPECT_GT(rooms, 0u);
    // Two reservations in a row still leave at most four rooms, so repeated calls do not let
    // memory grow.
    EXPECT_LE(rooms, 4u);
    // Fits in the reserved 4096 bytes, so the room is used as it is. The file must then hold the
    // 300 bytes assigned, not the room's full capacity.
    room.assign(300, 9);
    writer.Submit(std::move(room));
    writer.WaitUntilIdle();
    EXPECT_EQ(ReadBytes(folder.File("VitrellBlocksSave.dat")), std::vector<std::uint8_t>(300, 9));
}

namespace {
// The writer with threads and without: the same files, in the same order.
class SaveWriterWorkTest : public SaveManagerTest, public ::testing::WithParamInterface<bool> {
protected:
    // A default Work has no threads, and the writer then does its work inside the call that asks
    // for it.
    [[nodiscard]] static eng::Work Work() { return GetParam() ? testing_threads::Threads() : eng::Work{}; }
};

TEST_P(SaveWriterWorkTest, TheNewestSaveLandsAndTheBackupIsAWholeOlderRecord) {
    Manager m(folder.Path(), Work());
    for (int best = 1; best <= 50; ++best) {
        m.model = RecordWithBest(best);
        m.Save();
    }
    m.Flush();
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->highscore, 50);
    // With threads there may be no backup at all, when the waiting saves were skipped, so its
    // absence is no failure.
    if (const auto backup = OnDisk("VitrellBlocksSave.dat.bak")) {
        EXPECT_LT(backup->highscore, 50);
    }
    // Without threads nothing waits, so every save is written and the
    // backup is the one before the last.
    if (!GetParam()) {
        // Fifty saves were each written in turn, so writing 50 moved 49 into the backup.
        ASSERT_TRUE(OnDisk("VitrellBlocksSave.dat.bak"));
        EXPECT_EQ(OnDisk("VitrellBlocksSave.dat.bak")->highscore, 49);
    }
}

TEST_P(SaveWriterWorkTest, ASubmittedRecordIsOnDiskOnceTheWriterIsIdle) {
    SaveWriter writer(folder.File("VitrellBlocksSave.dat"), [](std::span<const std::uint8_t>) { return eng::Ok(); },
                      Work());
    writer.ReserveRooms(512);
    writer.Submit(std::vector<std::uint8_t>(300, 3));
    // Without threads the write is done when Submit returns.
    if (!GetParam()) {
        // Read before WaitUntilIdle on purpose, since waiting would hide a write that was merely
        // postponed.
        EXPECT_EQ(ReadBytes(folder.File("VitrellBlocksSave.dat")), std::vector<std::uint8_t>(300, 3));
    }
    writer.WaitUntilIdle();
    EXPECT_EQ(ReadBytes(folder.File("VitrellBlocksSave.dat")), std::vector<std::uint8_t>(300, 3));
}

TEST_P(SaveWriterWorkTest, AFailedWriteIsLoggedAndTheNextSaveTriesAgain) {
    Manager m(folder.File("later"), Work());
    m.model = RecordWithBest(5);
    m.Save();
    m.Flush();
    EXPECT_TRUE(Logged("cannot create"));
    // Only the folder changes; the manager stays the same, which shows that one failed write does
    // not keep its writer from trying again.
    std::filesystem::create_directory(folder.File("later"));
    m.model = RecordWithBest(6);
    m.Save();
    m.Flush();
    EXPECT_EQ(OnDisk("later/VitrellBlocksSave.dat")->highscore, 6);
}

// Runs each test above twice and names the runs Threads and Inline, so a failure shows which mode
// broke.
INSTANTIATE_TEST_SUITE_P(ThreadsOrNone, SaveWriterWorkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Threads" : "Inline"; });
}  // namespace
