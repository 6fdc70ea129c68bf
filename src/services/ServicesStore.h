#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "services/GameServices.h"

struct sqlite3;

namespace svc {

// One achievement the store keeps: the constant name the game knows it by,
// the identifier the service knows it by, and its number of steps (0 for
// one that is simply unlocked).
struct AchievementDef {
    std::string name;
    std::string id;
    int totalSteps = 0;
};

// The steps of an incremental achievement are written in its name, as in
// "..._clear_4_lines_150_times"; any other name is a one-shot achievement.
[[nodiscard]] int StepsFromName(std::string_view name);

struct SavedGameRecord {
    std::string name;
    std::vector<std::uint8_t> data;
    std::string description;
    std::int64_t playedSeconds = 0;
    std::int64_t modifiedTime = 0;  // seconds since 1970 UTC
    std::int64_t revision = 0;      // 0: never written
};

// What the state dump and the tool show of the store.
struct StoreFigures {
    struct Achievement {
        int steps = 0;
        int total = 0;
        bool unlocked = false;
    };
    struct SavedGame {
        std::size_t bytes = 0;
        std::int64_t playedTime = 0;
        std::string description;
    };
    std::optional<std::int64_t> leaderboardBest;
    int runs = 0;
    std::map<std::string, Achievement> achievements;  // by constant name
    std::map<std::string, SavedGame> savedGames;      // by name
};

// The local services' SQLite database: the player, every score submitted,
// the achievements and the saved games. Calls block on the disk, so the
// game makes them on its store thread only; the tool makes them directly.
// Every write is one transaction, committed durably before the call returns.
// Text from outside reaches SQL only as bound parameters.
class ServicesStore {
public:
    static constexpr int SCHEMA_VERSION = 1;
    // How long a call waits for another process's write transaction.
    static constexpr int BUSY_TIMEOUT_MS = 2000;

    // Why an open failed: the file is no store this game can read (not a
    // database, damaged, a newer schema), or the store is out of reach for
    // now (busy or locked past the timeout, a full disk, an I/O error, no
    // rights to write) and may well open at the next start.
    enum class OpenFault { Damaged, Unavailable };

    // Opens or creates the store and brings an older schema up to date. A
    // store that is damaged, busy, read-only or of a newer schema fails with why.
    [[nodiscard]] static eng::Result<std::unique_ptr<ServicesStore>> Open(const std::string& path,
                                                                          std::vector<AchievementDef> achievements,
                                                                          const std::string& playerName);
    [[nodiscard]] static eng::Result<std::unique_ptr<ServicesStore>> Open(const std::string& path,
                                                                          std::vector<AchievementDef> achievements,
                                                                          const std::string& playerName,
                                                                          OpenFault& fault);
    // Open, and when the file is damaged, it (with its journal) is set aside
    // as PATH.unreadable-N and a fresh store takes its place. A store out of
    // reach for now stays where it is, and so does the file when setting it
    // aside or making a fresh one fails: a store in memory keeps the run
    // going. `log` says what happened.
    [[nodiscard]] static std::unique_ptr<ServicesStore> OpenOrReplace(const std::string& path,
                                                                      std::vector<AchievementDef> achievements,
                                                                      const std::string& playerName,
                                                                      std::vector<std::string>& log);
    ~ServicesStore();
    ServicesStore(const ServicesStore&) = delete;
    ServicesStore& operator=(const ServicesStore&) = delete;

    [[nodiscard]] eng::Result<std::string> PlayerName();
    eng::Status SetPlayerName(const std::string& name);

    eng::Status AddScore(std::string_view leaderboardId, std::int64_t score, std::int64_t time);
    // A score kept as a run of its own; the answer names the run.
    [[nodiscard]] eng::Result<std::int64_t> AddRun(std::string_view leaderboardId, std::int64_t score, std::int64_t time);
    // The run's score and time become these; false when no such run is kept
    // (a reset forgot it).
    [[nodiscard]] eng::Result<bool> ReplaceRun(std::int64_t run, std::int64_t score, std::int64_t time);
    [[nodiscard]] eng::Result<LeaderboardView> Leaderboard(std::string_view leaderboardId, int topRuns = 10);

    // Steps past the total are clamped to it; reaching it unlocks. Unknown
    // identifiers, one-shot achievements and steps below 1 change nothing.
    eng::Status Increment(std::string_view achievementId, int steps, std::int64_t time);
    // 100 percent or more unlocks (an incremental one gets all its steps);
    // less sets an incremental one's steps to that share, never lowering them.
    eng::Status ReportProgress(std::string_view achievementId, double percent, std::int64_t time);
    [[nodiscard]] eng::Result<std::vector<AchievementView>> Achievements();
    [[nodiscard]] eng::Result<StoreFigures::Achievement> AchievementFigure(std::string_view achievementId);

    // Resolves conflicting versions of the saved game by the rule and returns
    // the one kept (revision 0 and no data when none was ever written).
    [[nodiscard]] eng::Result<SavedGameRecord> OpenSaved(const std::string& name, ConflictResolution resolution);
    [[nodiscard]] eng::Result<std::vector<std::uint8_t>> ReadSaved(const std::string& name, std::int64_t revision);
    // A commit based on the version still stored replaces it; one based on
    // an older version is kept beside it, as a conflict the next open
    // resolves.
    [[nodiscard]] eng::Result<SavedGameRecord> CommitSaved(const std::string& name, std::int64_t baseRevision,
                                                           const SavedGameUpdate& update,
                                                           const std::vector<std::uint8_t>& data, std::int64_t time);
    // Every stored version, by name, the one the longest-played rule keeps first.
    [[nodiscard]] eng::Result<std::vector<SavedGameRecord>> SavedGames();
    // Replaces every version of the saved game by these bytes (the tool's import).
    eng::Status ReplaceSaved(const std::string& name, const std::vector<std::uint8_t>& data, std::int64_t time);

    [[nodiscard]] eng::Result<StoreFigures> Figures(std::string_view leaderboardId);
    // Forgets every score, step and saved game; the player stays.
    eng::Status Reset();

    [[nodiscard]] const std::vector<AchievementDef>& Catalogue() const { return achievements_; }

private:
    class Statement;

    ServicesStore(sqlite3* db, std::vector<AchievementDef> achievements)
        : db_(db), achievements_(std::move(achievements)) {}
    eng::Status Prepare(const std::string& playerName);
    eng::Status Migrate();
    eng::Status Exec(const char* sql);
    eng::Status Seed(const std::string& playerName);
    [[nodiscard]] const AchievementDef* Find(std::string_view id) const;
    eng::Status SetSteps(const AchievementDef& a, int steps, std::int64_t time);
    [[nodiscard]] std::string Error(std::string_view what) const;

    sqlite3* db_;
    std::vector<AchievementDef> achievements_;
    bool damaged_ = false;  // Prepare found the file unreadable, not just out of reach
    mutable int failureCode_ = 0;  // SQLite's code of the last failure put into words
};

}  // namespace svc
