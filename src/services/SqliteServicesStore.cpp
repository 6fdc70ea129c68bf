/*
 * Keeps the player, the submitted runs, the achievements and the saved games in one SQLite
 * database. Open hands the connection to Prepare, which checks the file before writing to it, then
 * migrates the schema and seeds the rows the other methods rely on. Calls that need several
 * statements to hold together run them in a Transaction, and every query goes through Statement.
 * Error and Exec record the SQLite code of a failure in failureCode_, which Open combines with
 * damaged_ to tell a damaged file from one out of reach. Callers name achievements by service
 * identifier, while the rows are keyed by constant name; Find links the two.
 */
#include "services/SqliteServicesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace svc {

// A prepared statement with bound parameters, finalized when it goes.
class SqliteServicesStore::Statement {
public:
    // A statement that does not prepare stays null: Bind then does nothing and Step answers
    // SQLITE_ERROR, so callers need to check only the result of Step or Run.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    [[nodiscard]] bool Ok() const { return stmt_ != nullptr; }
    // A parameter that does not bind (too big, out of range, no memory) is
    // kept as the statement's failure: Step answers it without running.
    Statement& Bind(int index, std::int64_t value) {
        if (stmt_) Keep(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    Statement& Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may
        // go away before Step.
        if (stmt_)
            Keep(sqlite3_bind_text64(stmt_, index, text.data(), static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8));
        return *this;
    }
    Statement& Bind(int index, const std::vector<std::uint8_t>& blob) {
        // An empty blob still binds as a blob, never as NULL.
        static const std::uint8_t none = 0;
        // An empty vector may have a null data pointer, which SQLite would bind as NULL, and the
        // NOT NULL data column would refuse the row. The address of `none` with length 0 avoids
        // that.
        if (stmt_)
            Keep(sqlite3_bind_blob64(stmt_, index, blob.empty() ? &none : blob.data(),
                                     static_cast<sqlite3_uint64>(blob.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        if (!stmt_) return SQLITE_ERROR;
        if (bindFailure_ != SQLITE_OK) return bindFailure_;
        return sqlite3_step(stmt_);
    }
    // For statements that return no rows; a row counts as failure here.
    bool Run() { return Step() == SQLITE_DONE; }

    // Columns count from 0, while bound parameters count from 1. The readers are meaningful only
    // after Step has answered SQLITE_ROW, and until the next Step.
    [[nodiscard]] std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its size. Using the count keeps embedded zero bytes; NULL becomes an empty string.
    [[nodiscard]] std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    [[nodiscard]] std::vector<std::uint8_t> Blob(int column) const {
        // SQLite answers a null pointer for a blob of length zero, which becomes an empty vector
        // below.
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
        const int size = sqlite3_column_bytes(stmt_, column);
        return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
    }

private:
    void Keep(int bound) {
        // The first failure wins; a later successful Bind does not clear it.
        if (bound != SQLITE_OK && bindFailure_ == SQLITE_OK) bindFailure_ = bound;
    }

    sqlite3_stmt* stmt_ = nullptr;
    int bindFailure_ = SQLITE_OK;
};

namespace {

// A write transaction that rolls back unless committed.
class Transaction {
public:
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take it at the first write,
    // where a transaction that had already read could be refused halfway because another
    // connection wrote in between.
    explicit Transaction(sqlite3* db) : db_(db) { open_ = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Methods declare the Transaction before their statements, so on an early return the
    // statements are finalized first and the rollback comes last.
    ~Transaction() {
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    [[nodiscard]] bool Open() const { return open_; }
    bool Commit() {
        if (!open_) return false;
        // Cleared before the attempt, so the destructor does not roll back a second time whichever
        // way the commit goes.
        open_ = false;
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        // A COMMIT that fails, for instance because the database is busy, can leave the
        // transaction open, and the next BEGIN on this connection would then be refused.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

private:
    // Borrowed from the store, which closes it.
    sqlite3* db_;
    bool open_ = false;
};

// Each entry brings a store of the version before it up to the next one; a
// new schema version appends its step here and never edits an earlier one.
constexpr const char* kMigrations[] = {
    // 0 -> 1: the first schema.
    "CREATE TABLE player (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL);"
    "CREATE TABLE scores (id INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, score INTEGER NOT NULL,"
    "  submitted INTEGER NOT NULL);"
    "CREATE INDEX scores_by_board ON scores (leaderboard, score DESC);"
    "CREATE TABLE achievements (name TEXT PRIMARY KEY, total INTEGER NOT NULL, steps INTEGER NOT NULL DEFAULT 0,"
    "  unlocked INTEGER NOT NULL DEFAULT 0, unlocked_time INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE saved_games (revision INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, data BLOB NOT NULL,"
    "  description TEXT NOT NULL, played_seconds INTEGER NOT NULL, modified INTEGER NOT NULL);"
    "CREATE INDEX saved_games_by_name ON saved_games (name);",
};
// The entry at index v leads from version v to v + 1, so the array length is the newest version.
// Adding an entry without raising SCHEMA_VERSION does not compile.
static_assert(std::size(kMigrations) == SqliteServicesStore::SCHEMA_VERSION);

// The order in which a rule ranks conflicting versions, best first; a tie
// goes to the later commit.
const char* ResolveOrder(ConflictResolution resolution) {
    // Callers take the first row only. With revision 3 played for 500 s and the later revision 5
    // played for 200 s, the longest-playtime rule keeps 3, the most-recent rule keeps 5 if its
    // modified time is later, and the original rule keeps 3.
    switch (resolution) {
        case ConflictResolution::UseLongestPlaytime:
            return "SELECT revision FROM saved_games WHERE name = ?1 "
                   "ORDER BY played_seconds DESC, modified DESC, revision DESC";
        case ConflictResolution::UseMostRecentlySaved:
            return "SELECT revision FROM saved_games WHERE name = ?1 ORDER BY modified DESC, revision DESC";
        case ConflictResolution::UseOriginal:
        case ConflictResolution::UseUnmerged:
            break;
    }
    // The version every later commit was based on: the oldest kept.
    return "SELECT revision FROM saved_games WHERE name = ?1 ORDER BY revision ASC";
}

}  // namespace

// Closing a null handle does nothing.
SqliteServicesStore::~SqliteServicesStore() { sqlite3_close_v2(db_); }

// Call it right after the failing call, before anything else uses the connection: SQLite's code
// and message describe the most recent call only.
std::string SqliteServicesStore::Error(std::string_view what) const {
    failureCode_ = sqlite3_errcode(db_);
    return std::string(what) + ": " + sqlite3_errmsg(db_);
}

// Runs one or more statements separated by semicolons and stops at the first that fails. Those
// before it stay in effect unless a surrounding Transaction rolls them back.
eng::Status SqliteServicesStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return eng::Ok();
    failureCode_ = sqlite3_errcode(db_);
    // The message is SQLite's own allocation, so it is copied here and then released with
    // sqlite3_free.
    std::string why = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return eng::Fail(why);
}

eng::Result<std::unique_ptr<SqliteServicesStore>> SqliteServicesStore::Open(const std::string& path,
                                                                std::vector<AchievementDef> achievements,
                                                                const std::string& playerName) {
    // For callers that have no use for the kind of fault.
    OpenFault ignored = OpenFault::Unavailable;
    return Open(path, std::move(achievements), playerName, ignored);
}

eng::Result<std::unique_ptr<SqliteServicesStore>> SqliteServicesStore::Open(const std::string& path,
                                                                std::vector<AchievementDef> achievements,
                                                                const std::string& playerName, OpenFault& fault) {
    using R = eng::Result<std::unique_ptr<SqliteServicesStore>>;
    // The cautious answer is set first. Only evidence of damage changes it, because OpenOrSetAside
    // moves a damaged file away and leaves an unavailable one in place.
    fault = OpenFault::Unavailable;
    std::error_code ec;
    // A folder or a pipe in its place is not a database (and a pipe would
    // block the open).
    if (path != ":memory:" && std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        // Counted as damaged so that whatever occupies the path gets renamed and a database can be
        // made there.
        fault = OpenFault::Damaged;
        return R::Fail("not a regular file");
    }
    // The library gives every connection a bulk of page memory ahead of need
    // (about 90 KB); the stores are a few pages, which it gets one at a time
    // without it. This must come before the library's first use, and does
    // nothing (SQLITE_MISUSE) if something else in the program came first.
    static std::once_flag noBulk;
    std::call_once(noBulk, [] { (void)sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); });
    sqlite3* db = nullptr;
    // SQLite does not read the file's content yet, so a file that is no database usually passes
    // here and fails at the first query in Prepare.
    const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        // It is null only when there was no memory for one, and then the message comes from the
        // code.
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
        sqlite3_close_v2(db);
        return R::Fail(why);
    }
    // The store owns the connection from here on, so each failure below closes it on return,
    // before OpenOrSetAside tries to rename the file.
    std::unique_ptr<SqliteServicesStore> store(new SqliteServicesStore(db, std::move(achievements)));
    if (eng::Status ready = store->Prepare(playerName); !ready) {
        // The code of the failing call: a rollback after it clears the
        // connection's own.
        const int code = store->failureCode_ & 0xff;
        // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
        // and 779 & 0xff is 11, SQLITE_CORRUPT. damaged_ covers what Prepare finds without any
        // SQLite call failing.
        if (store->damaged_ || code == SQLITE_CORRUPT || code == SQLITE_NOTADB) fault = OpenFault::Damaged;
        return R::Fail(ready.error());
    }
    return store;
}

eng::Status SqliteServicesStore::Prepare(const std::string& playerName) {
    // Comes first because each statement after it may meet another connection's lock. SQLite then
    // keeps retrying for this long before it answers busy.
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    sqlite3_extended_result_codes(db_, 1);
    // Checked before anything is written, so a store this game cannot read
    // is set aside exactly as it was found.
    {
        Statement version(db_, "PRAGMA user_version");
        if (version.Step() != SQLITE_ROW) return eng::Fail(Error("schema version"));
        // A new, empty database reads as version 0, which passes the check below and gets its
        // tables from Migrate.
        const std::int64_t current = version.Int(0);
        if (current > SCHEMA_VERSION || current < 0) {
            // The query itself succeeded, so no SQLite code would tell Open that the file is
            // unreadable for this game.
            damaged_ = true;
            return eng::Fail("schema version " + std::to_string(current) + " is not one this game can read (" +
                             std::to_string(SCHEMA_VERSION) + ")");
        }
    }
    {
        // quick_check answers a single row "ok" or one row for each problem, so the first row
        // settles it. It skips the slower comparison of indexes with their tables.
        Statement check(db_, "PRAGMA quick_check");
        if (check.Step() != SQLITE_ROW) return eng::Fail(Error("check"));
        if (check.Text(0) != "ok") {
            damaged_ = true;
            return eng::Fail("damaged: " + check.Text(0));
        }
    }
    {
        // The statements above sit in blocks of their own so that they are finalized by now;
        // SQLite refuses to switch to WAL while another statement is still reading.
        Statement wal(db_, "PRAGMA journal_mode = WAL");
        if (wal.Step() != SQLITE_ROW) return eng::Fail(Error("journal"));
        const std::string mode = wal.Text(0);
        // A store in memory has no journal file to keep.
        if (mode != "wal" && mode != "memory") return eng::Fail("the journal cannot be a write-ahead log (" + mode + ")");
    }
    // Every commit is on disk before the caller hears of it.
    if (eng::Status s = Exec("PRAGMA synchronous = FULL"); !s) return s;
    // Migrate comes before Seed, which inserts into the tables it creates.
    if (eng::Status s = Migrate(); !s) return s;
    return Seed(playerName);
}

eng::Status SqliteServicesStore::Migrate() {
    // The schema steps and the new version number commit together. After a crash midway the store
    // still has its old version and tables, and the next open starts again.
    Transaction tx(db_);
    if (!tx.Open()) return eng::Fail(Error("begin"));
    // Read again under the write lock, since another process may have migrated the store after
    // Prepare looked.
    Statement version(db_, "PRAGMA user_version");
    if (version.Step() != SQLITE_ROW) return eng::Fail(Error("schema version"));
    const std::int64_t current = version.Int(0);
    // Nothing has been written, so the rollback on leaving only releases the lock.
    if (current == SCHEMA_VERSION) return eng::Ok();
    // A new store starts at v = 0 and runs every step; a store at version v starts with the entry
    // that leads to v + 1.
    for (std::int64_t v = current; v < SCHEMA_VERSION; ++v)
        if (eng::Status s = Exec(kMigrations[v]); !s) return eng::Fail("migration to version " + std::to_string(v + 1) + ": " + s.error());
    // PRAGMA takes no parameters; the value is our own constant.
    const std::string set = "PRAGMA user_version = " + std::to_string(SCHEMA_VERSION);
    if (eng::Status s = Exec(set.c_str()); !s) return s;
    if (!tx.Commit()) return eng::Fail(Error("commit"));
    return eng::Ok();
}

// Runs at every open, so it must leave existing progress alone. It guarantees the player row and
// one row per catalogue entry, which the reading methods treat as an error to miss.
eng::Status SqliteServicesStore::Seed(const std::string& playerName) {
    Transaction tx(db_);
    if (!tx.Open()) return eng::Fail(Error("begin"));
    // Ignored when the row exists: playerName names a new player only, and a name set later by
    // SetPlayerName survives the next open.
    Statement player(db_, "INSERT OR IGNORE INTO player (id, name) VALUES (1, ?1)");
    if (!player.Bind(1, playerName).Run()) return eng::Fail(Error("player"));
    for (const AchievementDef& a : achievements_) {
        Statement row(db_, "INSERT OR IGNORE INTO achievements (name, total) VALUES (?1, ?2)");
        if (!row.Bind(1, a.name).Bind(2, a.totalSteps).Run()) return eng::Fail(Error("achievements"));
        // A total read from a renamed achievement wins over the stored one.
        Statement total(db_, "UPDATE achievements SET total = ?2, steps = MIN(steps, MAX(?2, 0)) WHERE name = ?1 AND total <> ?2");
        // With 120 steps stored and a total that drops from 150 to 100, steps become MIN(120, 100)
        // = 100. When the total is unchanged the WHERE matches no row.
        if (!total.Bind(1, a.name).Bind(2, a.totalSteps).Run()) return eng::Fail(Error("achievements"));
    }
    if (!tx.Commit()) return eng::Fail(Error("commit"));
    return eng::Ok();
}

std::unique_ptr<ServicesStore> SqliteServicesStore::OpenOrReplace(const std::string& path,
                                                  std::vector<AchievementDef> achievements,
                                                  const std::string& playerName,
                                                  std::vector<std::string>& log) {
    // The -wal file can hold commits not yet copied into the database, so it has to move along.
    // "services.sqlite3-wal" becomes "services.sqlite3.unreadable-1-wal", the name SQLite looks
    // for beside the renamed database.
    return OpenOrSetAside<SqliteServicesStore>(path, achievements, playerName, {"-wal", "-shm", "-journal"}, log);
}

eng::Result<std::string> SqliteServicesStore::PlayerName() {
    Statement q(db_, "SELECT name FROM player WHERE id = 1");
    // A missing row fails as well; Seed has made sure there is one.
    if (q.Step() != SQLITE_ROW) return eng::Result<std::string>::Fail(Error("player"));
    return q.Text(0);
}

eng::Status SqliteServicesStore::SetPlayerName(const std::string& name) {
    Statement q(db_, "UPDATE player SET name = ?1 WHERE id = 1");
    if (!q.Bind(1, name).Run()) return eng::Fail(Error("player"));
    return eng::Ok();
}

eng::Result<std::int64_t> SqliteServicesStore::AddRun(std::string_view leaderboardId, std::int64_t score, std::int64_t time) {
    Statement q(db_, "INSERT INTO scores (leaderboard, score, submitted) VALUES (?1, ?2, ?3)");
    if (!q.Bind(1, leaderboardId).Bind(2, score).Bind(3, time).Run())
        return eng::Result<std::int64_t>::Fail(Error("score"));
    // The id column is an INTEGER PRIMARY KEY and thus the rowid, so this number is what
    // ReplaceRun looks up.
    return std::int64_t{sqlite3_last_insert_rowid(db_)};
}

eng::Result<bool> SqliteServicesStore::ReplaceRun(std::int64_t run, std::int64_t score, std::int64_t time) {
    Statement q(db_, "UPDATE scores SET score = ?2, submitted = ?3 WHERE id = ?1");
    if (!q.Bind(1, run).Bind(2, score).Bind(3, time).Run()) return eng::Result<bool>::Fail(Error("score"));
    // Counts the rows the WHERE matched, even when the new values equal the old ones, so false
    // means the run is not there.
    return sqlite3_changes(db_) > 0;
}

eng::Result<LeaderboardView> SqliteServicesStore::Leaderboard(std::string_view leaderboardId, int topRuns) {
    using R = eng::Result<LeaderboardView>;
    LeaderboardView view;
    auto name = PlayerName();
    if (!name) return R::Fail(name.error());
    view.playerName = std::move(*name);
    Statement q(db_,
                "SELECT score, submitted FROM scores WHERE leaderboard = ?1 ORDER BY score DESC, submitted ASC LIMIT ?2");
    // A negative topRuns lifts the limit, as SQLite defines LIMIT. Runs of 500 at time 20, 700 at
    // 30 and 500 at 10 come back as 700, then 500 at 10, then 500 at 20.
    q.Bind(1, leaderboardId).Bind(2, topRuns);
    int step;
    while ((step = q.Step()) == SQLITE_ROW) view.topRuns.push_back({q.Int(0), q.Int(1)});
    // The loop ends on an error as well as on the last row, and only SQLITE_DONE means the list is
    // complete.
    if (step != SQLITE_DONE) return R::Fail(Error("leaderboard"));
    if (!view.topRuns.empty()) {
        view.hasBest = true;
        view.best = view.topRuns.front().score;
    }
    return view;
}

// The pointer leads into achievements_ and is good only while that vector stays unchanged; null
// means an unknown identifier.
const AchievementDef* SqliteServicesStore::Find(std::string_view id) const {
    for (const AchievementDef& a : achievements_)
        if (a.id == id) return &a;
    return nullptr;
}

// Each right-hand side in an UPDATE sees the row as it was, so the new step count is spelled out
// again wherever it is needed. With 120 of 150 stored, 90 gives MAX(120, 90) = 120 and changes
// nothing, while 150 fills the total and unlocks.
eng::Status SqliteServicesStore::SetSteps(const AchievementDef& a, int steps, std::int64_t time) {
    // Never lowers the steps; the unlock time is that of the first unlock.
    Statement q(db_,
                "UPDATE achievements SET steps = MAX(steps, MIN(?2, total)),"
                " unlocked_time = CASE WHEN unlocked = 0 AND MAX(steps, MIN(?2, total)) >= total THEN ?3"
                "                      ELSE unlocked_time END,"
                " unlocked = CASE WHEN MAX(steps, MIN(?2, total)) >= total THEN 1 ELSE unlocked END"
                " WHERE name = ?1");
    if (!q.Bind(1, a.name).Bind(2, steps).Bind(3, time).Run()) return eng::Fail(Error("achievement"));
    return eng::Ok();
}

eng::Status SqliteServicesStore::Increment(std::string_view achievementId, int steps, std::int64_t time) {
    const AchievementDef* a = Find(achievementId);
    if (!a || a->totalSteps == 0 || steps < 1) return eng::Ok();
    // One statement: the read of the current steps and the write are one step.
    Statement q(db_,
                "UPDATE achievements SET steps = MIN(steps + ?2, total),"
                " unlocked_time = CASE WHEN unlocked = 0 AND steps + ?2 >= total THEN ?3 ELSE unlocked_time END,"
                " unlocked = CASE WHEN steps + ?2 >= total THEN 1 ELSE unlocked END"
                " WHERE name = ?1");
    // With 148 of 150 stored, 5 more steps give MIN(153, 150) = 150 and unlock at `time`. Further
    // steps keep that first unlock time, because `unlocked` is then 1.
    if (!q.Bind(1, a->name).Bind(2, steps).Bind(3, time).Run()) return eng::Fail(Error("achievement"));
    return eng::Ok();
}

eng::Status SqliteServicesStore::ReportProgress(std::string_view achievementId, double percent, std::int64_t time) {
    const AchievementDef* a = Find(achievementId);
    // NaN and infinities are dropped here: clamping does not remove a NaN, and converting one to
    // int below would be undefined.
    if (!a || !std::isfinite(percent)) return eng::Ok();
    if (a->totalSteps == 0) {
        // A one-shot achievement has no steps to hold a partial share, so less than 100 percent
        // leaves no trace.
        if (percent < 100.0) return eng::Ok();
        Statement q(db_,
                    "UPDATE achievements SET unlocked_time = CASE WHEN unlocked = 0 THEN ?2 ELSE unlocked_time END,"
                    " unlocked = 1 WHERE name = ?1");
        if (!q.Bind(1, a->name).Bind(2, time).Run()) return eng::Fail(Error("achievement"));
        return eng::Ok();
    }
    const double share = std::clamp(percent, 0.0, 100.0) / 100.0;
    // The small addition makes up for binary rounding: 29 percent of 100 steps computes as
    // 28.999999999999996, which would round down to 28 instead of 29. At 100 percent the result is
    // exactly the total.
    return SetSteps(*a, static_cast<int>(std::floor(share * a->totalSteps + 1e-9)), time);
}

eng::Result<std::vector<AchievementView>> SqliteServicesStore::Achievements() {
    using R = eng::Result<std::vector<AchievementView>>;
    std::vector<AchievementView> out;
    // Follows the catalogue's order and reads only its entries; rows left from achievements no
    // longer in it do not appear.
    for (const AchievementDef& a : achievements_) {
        Statement q(db_, "SELECT steps, total, unlocked, unlocked_time FROM achievements WHERE name = ?1");
        if (q.Bind(1, a.name).Step() != SQLITE_ROW) return R::Fail(Error("achievements"));
        out.push_back({a.id, static_cast<int>(q.Int(0)), static_cast<int>(q.Int(1)), q.Int(2) != 0, q.Int(3)});
    }
    return out;
}

eng::Result<StoreFigures::Achievement> SqliteServicesStore::AchievementFigure(std::string_view achievementId) {
    using R = eng::Result<StoreFigures::Achievement>;
    const AchievementDef* a = Find(achievementId);
    // Unlike Increment and ReportProgress, which accept an unknown identifier silently, this
    // fails, since it has no figure to give.
    if (!a) return R::Fail("no achievement " + std::string(achievementId));
    Statement q(db_, "SELECT steps, total, unlocked FROM achievements WHERE name = ?1");
    if (q.Bind(1, a->name).Step() != SQLITE_ROW) return R::Fail(Error("achievement"));
    return StoreFigures::Achievement{static_cast<int>(q.Int(0)), static_cast<int>(q.Int(1)), q.Int(2) != 0};
}

eng::Result<SavedGameRecord> SqliteServicesStore::OpenSaved(const std::string& name, ConflictResolution resolution) {
    using R = eng::Result<SavedGameRecord>;
    // Opening also writes: it deletes the versions that lose. Choosing and deleting under one lock
    // keeps a version committed meanwhile by another connection from being dropped unseen.
    Transaction tx(db_);
    if (!tx.Open()) return R::Fail(Error("begin"));
    // Revisions start at 1, so 0 can stand for "none stored".
    std::int64_t kept = 0;
    {
        Statement order(db_, ResolveOrder(resolution));
        order.Bind(1, name);
        const int step = order.Step();
        if (step == SQLITE_ROW) kept = order.Int(0);
        else if (step != SQLITE_DONE) return R::Fail(Error("saved game"));
    }
    // The data stays empty even when a version is found; the caller fetches the bytes through
    // ReadSaved with the revision given here.
    SavedGameRecord record;
    record.name = name;
    if (kept != 0) {
        // With revisions 3, 5 and 6 stored and 5 kept, 3 and 6 go. A CommitSaved based on 5 then
        // finds no other version and replaces it.
        Statement drop(db_, "DELETE FROM saved_games WHERE name = ?1 AND revision <> ?2");
        if (!drop.Bind(1, name).Bind(2, kept).Run()) return R::Fail(Error("saved game"));
        Statement q(db_,
                    "SELECT description, played_seconds, modified, length(data) FROM saved_games WHERE revision = ?1");
        if (q.Bind(1, kept).Step() != SQLITE_ROW) return R::Fail(Error("saved game"));
        record.description = q.Text(0);
        record.playedSeconds = q.Int(1);
        record.modifiedTime = q.Int(2);
        record.revision = kept;
    }
    if (!tx.Commit()) return R::Fail(Error("commit"));
    return record;
}

eng::Result<std::vector<std::uint8_t>> SqliteServicesStore::ReadSaved(const std::string& name, std::int64_t revision) {
    using R = eng::Result<std::vector<std::uint8_t>>;
    // Matches OpenSaved's answer for a game never written: no data, and no error.
    if (revision == 0) return std::vector<std::uint8_t>{};
    Statement q(db_, "SELECT data FROM saved_games WHERE name = ?1 AND revision = ?2");
    const int step = q.Bind(1, name).Bind(2, revision).Step();
    if (step == SQLITE_ROW) return q.Blob(0);
    // The version existed when it was opened but has since been replaced or dropped, which is
    // reported apart from a database error.
    if (step == SQLITE_DONE) return R::Fail("the opened version of " + name + " is no longer stored");
    return R::Fail(Error("saved game"));
}

eng::Result<SavedGameRecord> SqliteServicesStore::CommitSaved(const std::string& name, std::int64_t baseRevision,
                                                        const SavedGameUpdate& update,
                                                        const std::vector<std::uint8_t>& data, std::int64_t time) {
    using R = eng::Result<SavedGameRecord>;
    // Counting, dropping the base and inserting belong together: if the insert fails, the rollback
    // brings the base version back.
    Transaction tx(db_);
    if (!tx.Open()) return R::Fail(Error("begin"));
    {
        // The base is replaced only when it is the one version stored.
        Statement others(db_, "SELECT count(*) FROM saved_games WHERE name = ?1 AND revision <> ?2");
        if (others.Bind(1, name).Bind(2, baseRevision).Step() != SQLITE_ROW) return R::Fail(Error("saved game"));
        // With only revision 5 stored, a commit based on 5 deletes it and inserts the new one.
        // With 6 stored, a commit based on 5 counts one other version, deletes nothing and leaves
        // two in conflict. A first commit with base 0 finds nothing to count or delete.
        if (others.Int(0) == 0) {
            Statement drop(db_, "DELETE FROM saved_games WHERE name = ?1 AND revision = ?2");
            if (!drop.Bind(1, name).Bind(2, baseRevision).Run()) return R::Fail(Error("saved game"));
        }
    }
    // AUTOINCREMENT never hands out a revision twice, even after deletions, so an outdated base
    // cannot match a newer version by chance.
    Statement insert(db_,
                     "INSERT INTO saved_games (name, data, description, played_seconds, modified)"
                     " VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!insert.Bind(1, name).Bind(2, data).Bind(3, update.description).Bind(4, update.totalTimePlayedSeconds)
             .Bind(5, time)
             .Run())
        return R::Fail(Error("saved game"));
    // The record carries the new revision, which the caller needs as the base of its next commit;
    // its data is left empty.
    SavedGameRecord record{name, {}, update.description, update.totalTimePlayedSeconds, time,
                           sqlite3_last_insert_rowid(db_)};
    if (!tx.Commit()) return R::Fail(Error("commit"));
    return record;
}

eng::Status SqliteServicesStore::ReplaceSaved(const std::string& name, const std::vector<std::uint8_t>& data,
                                        std::int64_t time) {
    Transaction tx(db_);
    if (!tx.Open()) return eng::Fail(Error("begin"));
    // These stand when no version is stored yet.
    std::int64_t played = 0;
    std::string description = "Imported";
    {
        Statement q(db_, ResolveOrder(ConflictResolution::UseLongestPlaytime));
        // Bytes alone carry no playtime or description, so the import inherits both from the
        // version the longest-playtime rule would keep. They are read before the delete below
        // removes it.
        if (q.Bind(1, name).Step() == SQLITE_ROW) {
            Statement meta(db_, "SELECT played_seconds, description FROM saved_games WHERE revision = ?1");
            if (meta.Bind(1, q.Int(0)).Step() == SQLITE_ROW) {
                played = meta.Int(0);
                description = meta.Text(1);
            }
        }
    }
    Statement drop(db_, "DELETE FROM saved_games WHERE name = ?1");
    if (!drop.Bind(1, name).Run()) return eng::Fail(Error("saved game"));
    Statement insert(db_,
                     "INSERT INTO saved_games (name, data, description, played_seconds, modified)"
                     " VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!insert.Bind(1, name).Bind(2, data).Bind(3, description).Bind(4, played).Bind(5, time).Run())
        return eng::Fail(Error("saved game"));
    if (!tx.Commit()) return eng::Fail(Error("commit"));
    return eng::Ok();
}

eng::Result<std::vector<SavedGameRecord>> SqliteServicesStore::SavedGames() {
    using R = eng::Result<std::vector<SavedGameRecord>>;
    std::vector<SavedGameRecord> out;
    // Within a name the order is that of the longest-playtime rule in ResolveOrder, and Figures
    // depends on it; change the two together.
    Statement q(db_,
                "SELECT name, data, description, played_seconds, modified, revision FROM saved_games"
                " ORDER BY name, played_seconds DESC, modified DESC, revision DESC");
    int step;
    while ((step = q.Step()) == SQLITE_ROW) out.push_back({q.Text(0), q.Blob(1), q.Text(2), q.Int(3), q.Int(4), q.Int(5)});
    if (step != SQLITE_DONE) return R::Fail(Error("saved games"));
    return out;
}

eng::Result<StoreFigures> SqliteServicesStore::Figures(std::string_view leaderboardId) {
    using R = eng::Result<StoreFigures>;
    StoreFigures figures;
    {
        Statement q(db_, "SELECT count(*), max(score) FROM scores WHERE leaderboard = ?1");
        // An aggregate without GROUP BY answers exactly one row, even for a leaderboard with no
        // runs.
        if (q.Bind(1, leaderboardId).Step() != SQLITE_ROW) return R::Fail(Error("scores"));
        figures.runs = static_cast<int>(q.Int(0));
        // max(score) is NULL without runs and would read as 0, so the best stays unset then
        // instead of showing a score of 0.
        if (figures.runs > 0) figures.leaderboardBest = q.Int(1);
    }
    for (const AchievementDef& a : achievements_) {
        auto figure = AchievementFigure(a.id);
        if (!figure) return R::Fail(figure.error());
        figures.achievements[a.name] = *figure;
    }
    auto saved = SavedGames();
    if (!saved) return R::Fail(saved.error());
    // try_emplace ignores a name already present, so of several conflicting versions the first
    // from SavedGames counts, the longest played.
    for (const SavedGameRecord& s : *saved)
        figures.savedGames.try_emplace(s.name, StoreFigures::SavedGame{s.data.size(), s.playedSeconds, s.description});
    return figures;
}

eng::Status SqliteServicesStore::Reset() {
    Transaction tx(db_);
    if (!tx.Open()) return eng::Fail(Error("begin"));
    // Achievement rows are zeroed, not deleted, because Achievements and AchievementFigure fail on
    // a missing row and Seed runs only at open. The revision counter also survives, so a revision
    // from before the reset never matches a later saved game.
    if (eng::Status s = Exec("DELETE FROM scores; DELETE FROM saved_games;"
                             " UPDATE achievements SET steps = 0, unlocked = 0, unlocked_time = 0;");
        !s)
        return s;
    if (!tx.Commit()) return eng::Fail(Error("commit"));
    return eng::Ok();
}

}  // namespace svc
