// Bad input and hostile surroundings, tried against the real app: each row
// sets up the data folder, the options and the script, names the exit code,
// and says what must hold afterwards (the save file intact, set aside, not
// overwritten; what the player's record is; what the message says).
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "progress/AchievementCatalog.h"
#include "progress/GPGSIds.h"
#include "progress/VitrellBlocksSave.h"
#include "services/ServicesStore.h"

namespace {
namespace fs = std::filesystem;
using apptest::AppProcess;
using apptest::Surroundings;
using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// Companion names are made by adding .bak, .tmp or .unreadable-1 to this. It is a plain pointer,
// so it has to be wrapped in std::string before anything is appended.
constexpr const char* SAVE = "VitrellBlocksSave.dat";
constexpr const char* STORE = "services.sqlite3";

// A round in the file with a gap of four cells in the bottom row, right
// below where the next piece (the straight one) falls: dropping it clears
// the row.
VitrellBlocksSave RoundBeforeARow(int score) {
    VitrellBlocksSave r;
    // Lets PLAY go straight into the round. With the flag unset the tutorial comes first, and
    // PLAY_FRESH with its extra button press is the script to use.
    r.tutorialShown = true;
    r.score = score;
    r.highscore = score;
    r.levelTime = 12.f;
    // Both pairs are a piece id followed by a block type. On a restored round the active pair
    // falls first and the queued pair follows it.
    r.activeTetrominoData = {5, 2};
    r.queueTetrominoData = {1, 1};
    IntMatrix well(20, 10);
    // Row 19 is the bottom one of 20. Columns 0 to 2 and 7 to 9 are filled, which leaves columns 3
    // to 6 as the gap.
    for (int c : {0, 1, 2, 7, 8, 9}) well(19, c) = 3;
    r.gameField = well;
    r.saveTime = 1;
    return r;
}

VitrellBlocksSave Best(int highscore) {
    // The score starts at 0, so the highscore serves as the mark that tells which record was
    // loaded: in the damaged file row it is 1000 in the save and 2000 in the backup.
    VitrellBlocksSave r = RoundBeforeARow(0);
    r.highscore = highscore;
    return r;
}

Bytes Serialized(const VitrellBlocksSave& r) {
    const SerializedRecord s = VitrellBlocksSaveFormat{}.Serialize(r);
    // Only the first s.length bytes of the buffer belong to the record, so the copy stops there
    // and whatever follows in the buffer stays out of the file.
    return {s.buffer.begin(), s.buffer.begin() + static_cast<std::ptrdiff_t>(s.length)};
}

Bytes ReadAll(const fs::path& path) {
    // A path that cannot be opened gives an empty vector rather than an error. Do not call this on
    // a pipe: opening one for reading blocks until somebody opens the other end.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
    // app started later finds the complete file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A services store holding one run of `score`.
void StoreWithARun(const fs::path& data, std::int64_t score) {
    auto store = svc::ServicesStore::Open((data / STORE).string(), AchievementCatalog(), "ada");
    // A failed ASSERT returns from this helper only. The row that called it still starts the app,
    // so one broken setup can show up as several failures.
    ASSERT_TRUE(store) << store.error();
    ASSERT_TRUE((*store)->AddScore(GPGSIds::leaderboard_vitrell_blocks, score, 1));
}

// The runs of the store's leaderboard, best first; empty when it does not open.
std::vector<std::int64_t> StoredRuns(const fs::path& data) {
    std::vector<std::int64_t> runs;
    auto store = svc::ServicesStore::Open((data / STORE).string(), AchievementCatalog(), "ada");
    if (!store) return runs;
    auto board = (*store)->Leaderboard(GPGSIds::leaderboard_vitrell_blocks);
    if (board)
        for (const svc::ScoreEntry& e : board->topRuns) runs.push_back(e.score);
    return runs;
}

// Another process's write transaction on the store, held from the start of
// the run to its end and then committed: its run must land in the store the
// game found, not in one set aside.
std::shared_ptr<void> HoldTheStore(const fs::path& data) {
    sqlite3* db = nullptr;
    // The expectations here do not stop the function, because ASSERT needs a function returning
    // void and this one returns the lock.
    EXPECT_EQ(sqlite3_open((data / STORE).c_str(), &db), SQLITE_OK);
    // IMMEDIATE takes the write lock now, not at the first INSERT, so the store is already busy
    // when the app starts.
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // This goes past ServicesStore and writes the table directly, so the table must exist: the
    // row's prepare step has to create the store first. The score 5678 lies above the 1234 stored
    // there, which fixes the order the row expects, best first.
    const std::string insert = "INSERT INTO scores (leaderboard, score, submitted) VALUES ('" +
                               std::string(GPGSIds::leaderboard_vitrell_blocks) + "', 5678, 2)";
    EXPECT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The deleter does the commit, so the moment the last copy of this pointer is dropped decides
    // when the run lands. Run drops it after the app has ended and before the row's checks read
    // the store.
    return std::shared_ptr<void>(db, [](void* handle) {
        auto* held = static_cast<sqlite3*>(handle);
        EXPECT_EQ(sqlite3_exec(held, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(held);
        sqlite3_close(held);
    });
}

std::vector<std::string> SetAside(const fs::path& data) {
    std::vector<std::string> names;
    // Matches companions of the save file and of the store alike. The iterator promises no order,
    // which does no harm while the rows expect either nothing or a single name.
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) names.push_back(e.path().filename());
    return names;
}

std::optional<VitrellBlocksSave> Load(const fs::path& path) {
    // Decodes with the same format class that Serialized encodes with, so a row can ask whether
    // what the game wrote is a whole record without comparing bytes.
    auto read = VitrellBlocksSaveFormat{}.Deserialize(ReadAll(path));
    if (!read) return std::nullopt;
    return *read;
}

// Start a restored round and drop its piece: the game saves after it lands.
const std::string PLAY = "at 0.5 press buttonStart\nat 4 key down Down\nat 7 key up Down\nat 7.5 dump -\n";
// The same with a record of defaults: the tutorial comes first.
const std::string PLAY_FRESH =
    "at 0.5 press buttonStart\nat 1.5 press buttonTutorialStart\nat 5 key down Down\nat 8 key up Down\nat 8.5 dump -\n";

// What one run of the app left behind. Run fills it, and the row's checks read it together with
// the data folder, which stays on disk until TearDown.
struct Outcome {
    fs::path data;
    int exitCode = -1;
    std::vector<json> dumps;
    std::string err;
    // Stays empty when the row put no regular file there, as with the pipe and the folder.
    Bytes before;  // the save file as it was set up

    // Calling back() on an empty vector is undefined, so a check must assert that dumps is not
    // empty before it uses this.
    [[nodiscard]] const json& Last() const { return dumps.back(); }
    // Looks in standard error first and then in the log list of each dump, since a message may
    // turn up in either. The dumps are const here, so each must have a "log" key: operator[]
    // cannot add a missing one.
    [[nodiscard]] bool Logged(const std::string& part) const {
        if (err.find(part) != std::string::npos) return true;
        for (const json& dump : dumps)
            for (const json& line : dump["log"])
                if (line.get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }
    // The save file and its companions (other stores share the folder).
    [[nodiscard]] std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().starts_with(SAVE)) names.push_back(e.path().filename());
        // Directory order is unspecified and rows compare the whole list, so it is sorted. A name
        // sorts before the same name with a suffix, which puts the save file ahead of its .bak.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Filled by position in the table below, so a new field belongs at the end with a default, as
// during has. A nullptr for a function gives an empty std::function, which is tested before it is
// called.
struct Row {
    const char* name;
    std::function<void(const fs::path& data)> prepare;  // the data folder before the start
    std::string args;  // "{data}" stands for the data folder
    std::string script;  // empty: none
    Surroundings around;
    int exitCode;
    std::function<void(const Outcome&)> holds;
    // Made right before the start and dropped once the app has ended (a lock
    // another process holds, for instance).
    std::function<std::shared_ptr<void>(const fs::path& data)> during = nullptr;
};

// Each test gets a temporary folder of its own, and Run gives each row a numbered folder inside
// it, so no row sees files left by another.
class FaultTableTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vb-faults-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so it needs a writable
        // buffer and not a string literal.
        dir = ::mkdtemp(pattern.data());
        // mkdtemp creates the folder for its owner alone. An app running under another user id
        // must still pass through it to reach its data, so group and others get the right to
        // enter, though not to list.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::all, ignored);
        // Rows leave behind a read-only folder and a file without any rights. The iterator yields
        // a folder before it descends into it, so the rights are restored in time for its contents
        // to be listed and removed.
        for (const auto& e : fs::recursive_directory_iterator(dir, ignored)) fs::permissions(e.path(), fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }

    // The order matters: prepare the folder, remember the save file, build the arguments, hand
    // over ownership, take the lock, start the app, wait for its end, release the lock, and only
    // then collect the output.
    Outcome Run(const Row& row, int index) {
        Outcome o;
        const fs::path here = dir / std::to_string(index);
        // The script is written beside this folder and not into it, so the app finds in its data
        // folder just what the row put there.
        o.data = here / "data";
        fs::create_directories(o.data);
        if (row.prepare) row.prepare(o.data);
        // The type check keeps ReadAll away from the row with a pipe, where opening the file would
        // wait for a writer that does not come.
        if (fs::is_regular_file(o.data / SAVE)) o.before = ReadAll(o.data / SAVE);
        std::vector<std::string> args = {apptest::Binary(), "--headless", "--data-dir", o.data.string()};
        // A fixed seed makes the pieces repeatable. A row that names --seed itself is left alone,
        // so that its value is the one being tested.
        if (row.args.find("--seed") == std::string::npos) args.insert(args.end(), {"--seed", "3"});
        if (row.args.find("--services") == std::string::npos) args.insert(args.end(), {"--services", "offline"});
        std::istringstream extra(row.args);
        // Arguments are split at white space and there is no quoting, so a single argument cannot
        // contain a space.
        for (std::string a; extra >> a;) {
            // "{data}" is six characters long and is replaced only at the start of a word:
            // "{data}/scripts" becomes the data folder followed by "/scripts". This happens after
            // the split, so spaces in the real path do no harm.
            if (a.starts_with("{data}")) a = o.data.string() + a.substr(6);
            args.push_back(a);
        }
        if (!row.script.empty()) {
            std::ofstream(here / "script.txt") << row.script;
            args.push_back("--script");
            args.push_back((here / "script.txt").string());
        }
        // Root passes over file permissions, so the rows that take rights away would test nothing
        // under it. When the tests already run as an ordinary user there is nothing to hand over,
        // and the block is skipped.
        if (row.around.unprivileged && ::geteuid() == 0) {
            // The folder is the player's own; only the rights set on it or
            // in it stand in the way.
            const auto mode = fs::status(o.data).permissions();
            fs::permissions(o.data, fs::perms::owner_all);
            for (const fs::path& p : {here, o.data}) (void)::chown(p.c_str(), apptest::UNPRIVILEGED_ID, apptest::UNPRIVILEGED_ID);
            // Only direct entries change owner; the contents of a nested folder would keep theirs.
            // The unprivileged rows put a single file in the folder, so this is enough for them.
            for (const auto& e : fs::directory_iterator(o.data))
                (void)::chown(e.path().c_str(), apptest::UNPRIVILEGED_ID, apptest::UNPRIVILEGED_ID);
            // The mode set by the row goes back last, so a folder made read-only in prepare is
            // read-only again when the app starts.
            fs::permissions(o.data, mode);
        }
        std::shared_ptr<void> held = row.during ? row.during(o.data) : nullptr;
        AppProcess app(args, row.around);
        o.exitCode = app.Finish(std::chrono::seconds(30));
        // Released before the outcome is returned, so the held transaction is committed by the
        // time the row's checks open the store.
        held.reset();
        o.err = app.Err();
        std::istringstream lines(app.Out());
        // json::parse throws on a line that is not JSON, so standard output must carry nothing but
        // dumps, one to a line. Any stray text there fails the test.
        for (std::string line; std::getline(lines, line);) o.dumps.push_back(json::parse(line));
        return o;
    }
};

Surroundings StandardInput(const std::string& path) {
    Surroundings s;
    s.standardInput = path;
    return s;
}

void Intact(const Outcome& o) {
    // Compares bytes, not decoded records, so even rewriting an equal record in another form would
    // count as a change.
    EXPECT_EQ(ReadAll(o.data / SAVE), o.before) << "the save file changed";
    EXPECT_FALSE(fs::exists(o.data / (std::string(SAVE) + ".tmp"))) << "a temporary file was left";
}

// Has the signature of the holds field, so it can stand in the table as it is. Files looks only at
// names that start with the save file's, so a lock file or a store in the folder does not fail it.
void RanNothing(const Outcome& o) {
    EXPECT_TRUE(o.dumps.empty());
    EXPECT_TRUE(o.Files().empty()) << "nothing was saved";
}

// A second copy on a data folder in use says which process holds it and
// leaves the folder alone; once the first has gone, a start goes ahead.
TEST_F(FaultTableTest, OneRunningCopyPerDataFolder) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    WriteAll(data / SAVE, Serialized(Best(7000)));
    const Bytes before = ReadAll(data / SAVE);
    const std::vector<std::string> base = {apptest::Binary(), "--headless", "--services", "offline", "--seed", "3",
                                           "--data-dir", data.string()};
    std::vector<std::string> firstArgs = base;
    // Reading its script from standard input keeps the first copy alive, waiting for lines, for as
    // long as the test needs it.
    firstArgs.insert(firstArgs.end(), {"--script", "-"});
    AppProcess first(firstArgs);
    ASSERT_TRUE(first.Send("at 0.2 dump -"));
    // The answer proves that the first copy has come through its start. Without this wait the
    // second could start first and take the folder itself.
    ASSERT_TRUE(first.Answer()) << first.Err();

    std::vector<std::string> secondArgs = base;
    std::ofstream(dir / "play.txt") << PLAY;
    secondArgs.insert(secondArgs.end(), {"--script", (dir / "play.txt").string()});
    AppProcess second(secondArgs);
    // Exit code 4 stands for a folder in use, apart from the 2 that the table expects for bad
    // options and scripts.
    EXPECT_EQ(second.Finish(std::chrono::seconds(30)), 4);
    EXPECT_NE(second.Err().find("process " + std::to_string(first.Pid())), std::string::npos) << second.Err();
    EXPECT_TRUE(second.Out().empty());
    EXPECT_EQ(ReadAll(data / SAVE), before);

    ASSERT_TRUE(first.Send("quit"));
    EXPECT_EQ(first.Finish(std::chrono::seconds(30)), 0) << first.Err();
    // The arguments are those of the second copy, so a success here shows that the running first
    // copy caused the refusal and nothing in the command line did.
    AppProcess third(secondArgs);
    EXPECT_EQ(third.Finish(std::chrono::seconds(30)), 0) << third.Err();
}

TEST_F(FaultTableTest, EveryRowEndsAsItShould) {
    const std::string megabyteLine(1 << 20, 'x');
    // The seed rows sit on both sides of the 64-bit limit: 18446744073709551615 is accepted, while
    // the next number up, and one with more digits, end with exit code 2.
    const std::vector<Row> rows = {
        // The save file and its folder.
        {"a score at the top of its field", [](const fs::path& d) { WriteAll(d / SAVE, Serialized(RoundBeforeARow(INT_MAX - 50))); },
         "", PLAY, {}, 0,
         [](const Outcome& o) {
             ASSERT_FALSE(o.dumps.empty());
             // The round starts at 2147483597, which is 50 below the top. A gain of more than 50
             // has to stop at 2147483647 instead of wrapping round to a negative number.
             EXPECT_EQ(o.Last()["save"]["score"], INT_MAX) << "one row more than the field holds";
             EXPECT_NE(o.Last()["labels"]["scoreText"].get<std::string>().find("2147483647"), std::string::npos)
                 << o.Last()["labels"]["scoreText"];
             const auto stored = Load(o.data / SAVE);
             ASSERT_TRUE(stored) << "the record the game wrote does not load";
             EXPECT_EQ(stored->score, INT_MAX);
             EXPECT_EQ(stored->highscore, INT_MAX);
             // Only the save file was set up, so the .bak comes from the game's own saving. The
             // exact list also rules out a leftover .tmp or a file set aside.
             EXPECT_EQ(o.Files(), (std::vector<std::string>{SAVE, std::string(SAVE) + ".bak"}));
         }},
        {"a damaged save file", [](const fs::path& d) {
             Bytes half = Serialized(Best(1000));
             half.resize(half.size() / 2);
             WriteAll(d / SAVE, half);
             WriteAll(d / (std::string(SAVE) + ".bak"), Serialized(Best(2000)));
         },
         "", PLAY, {}, 0,
         [](const Outcome& o) {
             EXPECT_EQ(ReadAll(o.data / (std::string(SAVE) + ".unreadable-1")), o.before) << "kept aside as it was";
             ASSERT_FALSE(o.dumps.empty());
             // The value 2000 exists only in the backup. A result of 1000 would mean the cut file
             // was used, and 0 that both were passed over.
             EXPECT_EQ(o.Last()["save"]["highscore"], 2000) << "the backup loads";
             ASSERT_TRUE(Load(o.data / SAVE));
             EXPECT_EQ(Load(o.data / SAVE)->highscore, 2000);
         }},
        {"a pipe in place of the save file", [](const fs::path& d) {
             // Opening a pipe for reading blocks while nobody writes to it, so a start that did
             // not look at the file type first would hang.
             ASSERT_EQ(::mkfifo((d / SAVE).c_str(), 0644), 0);
             WriteAll(d / (std::string(SAVE) + ".bak"), Serialized(Best(3000)));
         },
         "", PLAY, {}, 0,
         [](const Outcome& o) {
             EXPECT_TRUE(fs::is_fifo(o.data / (std::string(SAVE) + ".unreadable-1"))) << "set aside";
             EXPECT_TRUE(o.Logged("is not a regular file"));
             ASSERT_FALSE(o.dumps.empty());
             EXPECT_EQ(o.Last()["save"]["highscore"], 3000) << "the backup loads";
             ASSERT_TRUE(Load(o.data / SAVE));
         }},
        {"a folder in place of the save file", [](const fs::path& d) { fs::create_directories(d / SAVE / "x"); },
         "", PLAY_FRESH, {}, 0,
         [](const Outcome& o) {
             // The folder was set up with an entry inside, so it could not have been cleared away
             // by a plain rmdir; it has to be moved as a whole.
             EXPECT_TRUE(fs::is_directory(o.data / (std::string(SAVE) + ".unreadable-1")));
             ASSERT_TRUE(Load(o.data / SAVE)) << "saving goes on in a file of its own";
         }},
        {"a save file the player may not read", [](const fs::path& d) {
             WriteAll(d / SAVE, Serialized(Best(4000)));
             // Comes after the write, since an ordinary user could not open the file for writing
             // once the rights are gone.
             fs::permissions(d / SAVE, fs::perms::none);
         },
         "", PLAY_FRESH, Surroundings::Unprivileged(), 0,
         [](const Outcome& o) {
             Intact(o);
             EXPECT_EQ(fs::status(o.data / SAVE).permissions(), fs::perms::none);
             // The file may be perfectly good although this run cannot read it, so moving it or
             // saving over it could cost the player the record.
             EXPECT_EQ(o.Files(), std::vector<std::string>{SAVE}) << "neither set aside nor backed up";
             EXPECT_TRUE(o.Logged("Permission denied"));
             EXPECT_TRUE(o.Logged("not written in this run"));
             ASSERT_FALSE(o.dumps.empty());
             // A highscore of 4000 here would mean the file had been read after all.
             EXPECT_EQ(o.Last()["save"]["highscore"], 0) << "play goes on with defaults";
             EXPECT_EQ(o.Last()["state"], "RoundState");
         }},
        {"a read-only data folder", [](const fs::path& d) {
             WriteAll(d / SAVE, Serialized(Best(5000)));
             // Read and execute let the app list the folder and open the save file, but without
             // the write right no new file can be created. The record therefore loads, and only
             // saving fails.
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         },
         "", PLAY, Surroundings::Unprivileged(), 0,
         [](const Outcome& o) {
             Intact(o);
             EXPECT_TRUE(o.Logged("cannot create"));
             ASSERT_FALSE(o.dumps.empty());
             EXPECT_EQ(o.Last()["save"]["highscore"], 5000);
         }},
        {"a file size limit with its signal at its default: the write fails, the game goes on",
         [](const fs::path& d) { WriteAll(d / SAVE, Serialized(Best(6000))); },
         "", PLAY, Surroundings::FileSizeLimitWithItsSignal(1000), 0,
         [](const Outcome& o) {
             Intact(o);
             // The signal for passing the size limit ends a process by default. Exit code 0
             // together with this message shows that the failure came back from the write as an
             // error and was handled.
             EXPECT_TRUE(o.Logged("cannot write"));
             ASSERT_FALSE(o.dumps.empty());
             EXPECT_EQ(o.Last()["save"]["highscore"], 6000);
         }},
        {"a lock file left by a copy that was killed", [](const fs::path& d) { std::ofstream(d / "running.lock") << "999999\n"; },
         "", PLAY, {}, 0,
         [](const Outcome& o) { EXPECT_FALSE(o.dumps.empty()); }},
        {"a full disk", [](const fs::path& d) { WriteAll(d / SAVE, Serialized(Best(6000))); },
         "", PLAY, Surroundings::FileSizeLimit(1000), 0,
         [](const Outcome& o) {
             Intact(o);
             // Unlike the read-only folder, where creating the file already fails, here the file
             // can be created and the write into it is what fails. Intact then checks that the
             // partial file is gone.
             EXPECT_TRUE(o.Logged("cannot write"));
             ASSERT_FALSE(o.dumps.empty());
             EXPECT_EQ(o.Last()["save"]["highscore"], 6000);
         }},
        // The services store and its surroundings: only a store that is no
        // database, damaged or newer is set aside; one out of reach for now
        // stays where it is and the run keeps its services in memory.
        {"a store another process holds a write on", [](const fs::path& d) { StoreWithARun(d, 1234); },
         "", PLAY, {}, 0,
         [](const Outcome& o) {
             EXPECT_TRUE(SetAside(o.data).empty()) << "a busy store is not a damaged one";
             EXPECT_TRUE(o.Logged("in memory only"));
             EXPECT_TRUE(o.Logged("where it is"));
             EXPECT_EQ(StoredRuns(o.data), (std::vector<std::int64_t>{5678, 1234}))
                 << "the other process's commit and the earlier run are both in the store the game found";
         },
         HoldTheStore},
        {"a full disk under the store", [](const fs::path& d) { StoreWithARun(d, 4321); },
         "", PLAY, Surroundings::FileSizeLimit(1000), 0,
         [](const Outcome& o) {
             EXPECT_TRUE(SetAside(o.data).empty());
             EXPECT_TRUE(o.Logged("in memory only"));
             // The run stored before the limit is still there, and nothing played in memory has
             // been added to it.
             EXPECT_EQ(StoredRuns(o.data), std::vector<std::int64_t>{4321});
         }},
        {"a store that is no database", [](const fs::path& d) { WriteAll(d / STORE, Bytes(4096, 0x5a)); },
         "", PLAY, {}, 0,
         [](const Outcome& o) {
             EXPECT_EQ(SetAside(o.data), std::vector<std::string>{std::string(STORE) + ".unreadable-1"});
             // 4096 bytes of 0x5a lack the header that an SQLite file begins with. They must
             // survive unchanged under the new name.
             EXPECT_EQ(ReadAll(o.data / (std::string(STORE) + ".unreadable-1")), Bytes(4096, 0x5a));
             EXPECT_TRUE(o.Logged("started a fresh store"));
         }},
        {"a folder in place of the store", [](const fs::path& d) { fs::create_directories(d / STORE / "x"); },
         "", PLAY, {}, 0,
         [](const Outcome& o) {
             EXPECT_TRUE(fs::is_directory(o.data / (std::string(STORE) + ".unreadable-1")));
             EXPECT_TRUE(o.Logged("started a fresh store"));
         }},
        // The first start of a player: nothing in the cloud yet is no failure.
        {"a clean first start, signed in", nullptr, "--services online", "at 3 dump -\n", {}, 0,
         [](const Outcome& o) {
             ASSERT_FALSE(o.dumps.empty());
             EXPECT_EQ(o.Last()["services"]["signIn"], "ok");
             EXPECT_TRUE(o.Logged("OnLoadGameData: no saved game in the cloud yet"));
             // These two look for the absence of messages: an empty cloud must be reported as such
             // and not also as a failed load or a bad record.
             EXPECT_FALSE(o.Logged("Fail!"));
             EXPECT_FALSE(o.Logged("not a save record"));
         }},
        // Options.
        {"an unknown option", nullptr, "--frobnicate", PLAY, {}, 2,
         [](const Outcome& o) {
             RanNothing(o);
             EXPECT_NE(o.err.find("Try 'vitrell-blocks --help'"), std::string::npos) << o.err;
         }},
        {"--until nan", nullptr, "--until nan", PLAY, {}, 2, RanNothing},
        {"--until inf", nullptr, "--until inf", PLAY, {}, 2, RanNothing},
        {"--until -1", nullptr, "--until -1", PLAY, {}, 2, RanNothing},
        {"--seed -1", nullptr, "--seed -1", PLAY, {}, 2, RanNothing},
        {"--seed 2^64", nullptr, "--seed 18446744073709551616", PLAY, {}, 2, RanNothing},
        {"--seed far past 2^64", nullptr, "--seed 99999999999999999999999", PLAY, {}, 2, RanNothing},
        {"--seed 2^64 - 1", nullptr, "--seed 18446744073709551615", PLAY, {}, 0, nullptr},
        {"a folder as the script", [](const fs::path& d) { fs::create_directories(d / "scripts"); },
         "--script {data}/scripts", "", {}, 2,
         [](const Outcome& o) {
             EXPECT_NE(o.err.find("is a folder"), std::string::npos) << o.err;
             EXPECT_TRUE(o.dumps.empty());
         }},
        // Script lines.
        {"at inf", nullptr, "", "at inf dump -\n", {}, 2, RanNothing},
        {"wait nan", nullptr, "", "wait nan\ndump -\n", {}, 2, RanNothing},
        {"a line of a megabyte", nullptr, "", "at 0.1 dump -\nat 0.2 press " + megabyteLine + "\n", {}, 2,
         [](const Outcome& o) {
             RanNothing(o);
             EXPECT_LT(o.err.size(), 1000u) << "the message quotes only the start of the line";
             EXPECT_NE(o.err.find("script line 2"), std::string::npos) << o.err.substr(0, 300);
             EXPECT_NE(o.err.find(std::string(100, 'x')), std::string::npos);
             // Together with the check above, this puts the quoted run of x between 100 and 120
             // characters.
             EXPECT_EQ(o.err.find(std::string(121, 'x')), std::string::npos);
         }},
        // A line that never ends: reading stops once it passes 64 KiB.
        {"/dev/zero as the script", nullptr, "--script /dev/zero", "", {}, 2,
         [](const Outcome& o) {
             RanNothing(o);
             EXPECT_NE(o.err.find("longer than 65536 bytes"), std::string::npos) << o.err.substr(0, 300);
         }},
        {"/dev/zero on standard input", nullptr, "--script -", "", StandardInput("/dev/zero"), 2,
         [](const Outcome& o) {
             // The same endless line arrives through standard input, so the limit has to hold for
             // that way of reading as well as for a named path.
             RanNothing(o);
             EXPECT_NE(o.err.find("longer than 65536 bytes"), std::string::npos) << o.err.substr(0, 300);
         }},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        // The index names the row's folder, so rows can be added or moved freely without sharing
        // files.
        const Outcome o = Run(row, static_cast<int>(i));
        // An expectation, not an assertion, so one failing row does not keep the later ones from
        // running. An ASSERT inside holds likewise leaves only that function.
        EXPECT_EQ(o.exitCode, row.exitCode) << o.err.substr(0, 2000);
        if (row.holds) row.holds(o);
    }
}

}  // namespace
