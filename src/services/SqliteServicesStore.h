#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "services/ServicesStore.h"

struct sqlite3;

namespace svc {

// The store as a SQLite database in write-ahead-log mode: every write is one
// transaction, committed durably before the call returns, and other
// processes (the tool) may write beside the game. Text from outside reaches
// SQL only as bound parameters.
class SqliteServicesStore final : public ServicesStore {
public:
    static constexpr int SCHEMA_VERSION = 1;
    // How long a call waits for another process's write transaction.
    static constexpr int BUSY_TIMEOUT_MS = 2000;

    // Opens or creates the store and brings an older schema up to date. A
    // store that is damaged, busy, read-only or of a newer schema fails with why.
    [[nodiscard]] static eng::Result<std::unique_ptr<SqliteServicesStore>> Open(const std::string& path,
                                                                          std::vector<AchievementDef> achievements,
                                                                          const std::string& playerName);
    [[nodiscard]] static eng::Result<std::unique_ptr<SqliteServicesStore>> Open(const std::string& path,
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
    ~SqliteServicesStore() override;

    [[nodiscard]] eng::Result<std::string> PlayerName() override;
    eng::Status SetPlayerName(const std::string& name) override;

    [[nodiscard]] eng::Result<std::int64_t> AddRun(std::string_view leaderboardId, std::int64_t score, std::int64_t time) override;
    [[nodiscard]] eng::Result<bool> ReplaceRun(std::int64_t run, std::int64_t score, std::int64_t time) override;
    [[nodiscard]] eng::Result<LeaderboardView> Leaderboard(std::string_view leaderboardId, int topRuns = 10) override;

    eng::Status Increment(std::string_view achievementId, int steps, std::int64_t time) override;
    eng::Status ReportProgress(std::string_view achievementId, double percent, std::int64_t time) override;
    [[nodiscard]] eng::Result<std::vector<AchievementView>> Achievements() override;
    [[nodiscard]] eng::Result<StoreFigures::Achievement> AchievementFigure(std::string_view achievementId) override;

    [[nodiscard]] eng::Result<SavedGameRecord> OpenSaved(const std::string& name, ConflictResolution resolution) override;
    [[nodiscard]] eng::Result<std::vector<std::uint8_t>> ReadSaved(const std::string& name, std::int64_t revision) override;
    [[nodiscard]] eng::Result<SavedGameRecord> CommitSaved(const std::string& name, std::int64_t baseRevision,
                                                           const SavedGameUpdate& update,
                                                           const std::vector<std::uint8_t>& data, std::int64_t time) override;
    [[nodiscard]] eng::Result<std::vector<SavedGameRecord>> SavedGames() override;
    eng::Status ReplaceSaved(const std::string& name, const std::vector<std::uint8_t>& data, std::int64_t time) override;

    [[nodiscard]] eng::Result<StoreFigures> Figures(std::string_view leaderboardId) override;
    eng::Status Reset() override;

    [[nodiscard]] const std::vector<AchievementDef>& Catalogue() const override { return achievements_; }

private:
    class Statement;

    SqliteServicesStore(sqlite3* db, std::vector<AchievementDef> achievements)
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
