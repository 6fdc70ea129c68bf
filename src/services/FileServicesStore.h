#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "services/ServicesStore.h"

namespace svc {

// The store as one small JSON file, for builds without SQLite (the browser).
// The whole store lives in memory; every change is applied to a copy, the
// copy is written aside, flushed and renamed over the file, and only then
// does it become the store: a write that fails changes nothing, and a process
// killed in the middle leaves the last good file. One process writes the
// file at a time (the data folder's lock sees to that); unlike the SQLite
// store, nobody may write it beside the game.
class FileServicesStore final : public ServicesStore {
public:
    static constexpr int FORMAT_VERSION = 1;
    // A file larger than this is no store of ours.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    // Reads the file, or starts a fresh store when there is none, and writes
    // it back when the catalogue or the player changed it. A file that is no
    // store, is damaged or of a newer version fails as Damaged; one that
    // cannot be read or written for now, as Unavailable.
    [[nodiscard]] static eng::Result<std::unique_ptr<FileServicesStore>> Open(const std::string& path,
                                                                              std::vector<AchievementDef> achievements,
                                                                              const std::string& playerName);
    [[nodiscard]] static eng::Result<std::unique_ptr<FileServicesStore>> Open(const std::string& path,
                                                                              std::vector<AchievementDef> achievements,
                                                                              const std::string& playerName,
                                                                              OpenFault& fault);
    // As SqliteServicesStore::OpenOrReplace: a damaged file is set aside as
    // PATH.unreadable-N, one out of reach stays, and memory keeps the run going.
    [[nodiscard]] static std::unique_ptr<ServicesStore> OpenOrReplace(const std::string& path,
                                                                      std::vector<AchievementDef> achievements,
                                                                      const std::string& playerName,
                                                                      std::vector<std::string>& log);

    [[nodiscard]] eng::Result<std::string> PlayerName() override;
    eng::Status SetPlayerName(const std::string& name) override;

    [[nodiscard]] eng::Result<std::int64_t> AddRun(std::string_view leaderboardId, std::int64_t score,
                                                   std::int64_t time) override;
    [[nodiscard]] eng::Result<bool> ReplaceRun(std::int64_t run, std::int64_t score, std::int64_t time) override;
    [[nodiscard]] eng::Result<LeaderboardView> Leaderboard(std::string_view leaderboardId, int topRuns = 10) override;

    eng::Status Increment(std::string_view achievementId, int steps, std::int64_t time) override;
    eng::Status ReportProgress(std::string_view achievementId, double percent, std::int64_t time) override;
    [[nodiscard]] eng::Result<std::vector<AchievementView>> Achievements() override;
    [[nodiscard]] eng::Result<StoreFigures::Achievement> AchievementFigure(std::string_view achievementId) override;

    [[nodiscard]] eng::Result<SavedGameRecord> OpenSaved(const std::string& name,
                                                         ConflictResolution resolution) override;
    [[nodiscard]] eng::Result<std::vector<std::uint8_t>> ReadSaved(const std::string& name,
                                                                   std::int64_t revision) override;
    [[nodiscard]] eng::Result<SavedGameRecord> CommitSaved(const std::string& name, std::int64_t baseRevision,
                                                           const SavedGameUpdate& update,
                                                           const std::vector<std::uint8_t>& data,
                                                           std::int64_t time) override;
    [[nodiscard]] eng::Result<std::vector<SavedGameRecord>> SavedGames() override;
    eng::Status ReplaceSaved(const std::string& name, const std::vector<std::uint8_t>& data,
                             std::int64_t time) override;

    [[nodiscard]] eng::Result<StoreFigures> Figures(std::string_view leaderboardId) override;
    eng::Status Reset() override;

    [[nodiscard]] const std::vector<AchievementDef>& Catalogue() const override { return achievements_; }

    struct Run {
        std::int64_t id = 0;
        std::string leaderboard;
        std::int64_t score = 0;
        std::int64_t submitted = 0;
    };
    struct Award {
        std::int64_t total = 0;
        std::int64_t steps = 0;
        bool unlocked = false;
        std::int64_t unlockedTime = 0;
    };
    // Everything the file holds. Run ids and revisions are never reused, not
    // even after a reset.
    struct Contents {
        std::string player;
        std::int64_t lastRun = 0;
        std::int64_t lastRevision = 0;
        std::vector<Run> runs;
        std::map<std::string, Award> achievements;  // by constant name
        std::vector<SavedGameRecord> savedGames;
    };

private:
    FileServicesStore(std::string path, std::vector<AchievementDef> achievements, Contents contents)
        : path_(std::move(path)), achievements_(std::move(achievements)), contents_(std::move(contents)) {}
    // Applies `change` to a copy; when it answers true the copy is written
    // durably and becomes the store. Nothing changes when the write fails.
    eng::Status Change(const std::function<bool(Contents&)>& change);
    [[nodiscard]] const AchievementDef* Find(std::string_view id) const;

    std::string path_;  // ":memory:" writes nothing
    std::vector<AchievementDef> achievements_;
    Contents contents_;
};

}  // namespace svc
