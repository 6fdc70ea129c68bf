#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "services/GameServices.h"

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

// Why an open failed: the file is no store this game can read (not a store,
// damaged, a newer version), or the store is out of reach for now (busy or
// locked past the timeout, a full disk, an I/O error, no rights to write) and
// may well open at the next start.
enum class StoreOpenFault { Damaged, Unavailable };

// The local services' own store: the player, every run submitted, the
// achievements and the saved games. Calls block on the disk, so the game
// makes them on its store thread only; the tool makes them directly. Every
// write is committed durably before the call returns, and a write that fails
// changes nothing. Two implementations keep the same data: a SQLite database
// (the desktop's) and one small file written whole at every change (where no
// SQLite is built).
class ServicesStore {
public:
    using OpenFault = StoreOpenFault;

    ServicesStore() = default;
    virtual ~ServicesStore() = default;
    ServicesStore(const ServicesStore&) = delete;
    ServicesStore& operator=(const ServicesStore&) = delete;

    [[nodiscard]] virtual eng::Result<std::string> PlayerName() = 0;
    virtual eng::Status SetPlayerName(const std::string& name) = 0;

    eng::Status AddScore(std::string_view leaderboardId, std::int64_t score, std::int64_t time);
    // A score kept as a run of its own; the answer names the run.
    [[nodiscard]] virtual eng::Result<std::int64_t> AddRun(std::string_view leaderboardId, std::int64_t score,
                                                           std::int64_t time) = 0;
    // The run's score and time become these; false when no such run is kept
    // (a reset forgot it).
    [[nodiscard]] virtual eng::Result<bool> ReplaceRun(std::int64_t run, std::int64_t score, std::int64_t time) = 0;
    // The best runs, highest score first, the earlier of two equal scores first.
    [[nodiscard]] virtual eng::Result<LeaderboardView> Leaderboard(std::string_view leaderboardId,
                                                                   int topRuns = 10) = 0;

    // Steps past the total are clamped to it; reaching it unlocks. Unknown
    // identifiers, one-shot achievements and steps below 1 change nothing.
    virtual eng::Status Increment(std::string_view achievementId, int steps, std::int64_t time) = 0;
    // 100 percent or more unlocks (an incremental one gets all its steps);
    // less sets an incremental one's steps to that share, never lowering them.
    virtual eng::Status ReportProgress(std::string_view achievementId, double percent, std::int64_t time) = 0;
    [[nodiscard]] virtual eng::Result<std::vector<AchievementView>> Achievements() = 0;
    [[nodiscard]] virtual eng::Result<StoreFigures::Achievement> AchievementFigure(std::string_view achievementId) = 0;

    // Resolves conflicting versions of the saved game by the rule and returns
    // the one kept (revision 0 and no data when none was ever written).
    [[nodiscard]] virtual eng::Result<SavedGameRecord> OpenSaved(const std::string& name,
                                                                 ConflictResolution resolution) = 0;
    [[nodiscard]] virtual eng::Result<std::vector<std::uint8_t>> ReadSaved(const std::string& name,
                                                                           std::int64_t revision) = 0;
    // A commit based on the version still stored replaces it; one based on
    // an older version is kept beside it, as a conflict the next open
    // resolves.
    [[nodiscard]] virtual eng::Result<SavedGameRecord> CommitSaved(const std::string& name, std::int64_t baseRevision,
                                                                   const SavedGameUpdate& update,
                                                                   const std::vector<std::uint8_t>& data,
                                                                   std::int64_t time) = 0;
    // Every stored version, by name, the one the longest-played rule keeps first.
    [[nodiscard]] virtual eng::Result<std::vector<SavedGameRecord>> SavedGames() = 0;
    // Replaces every version of the saved game by these bytes (the tool's import).
    virtual eng::Status ReplaceSaved(const std::string& name, const std::vector<std::uint8_t>& data,
                                     std::int64_t time) = 0;

    [[nodiscard]] virtual eng::Result<StoreFigures> Figures(std::string_view leaderboardId) = 0;
    // Forgets every score, step and saved game; the player stays.
    virtual eng::Status Reset() = 0;

    [[nodiscard]] virtual const std::vector<AchievementDef>& Catalogue() const = 0;
};

// How one kind of store opens its file at a path (":memory:" keeps
// nothing), saying why when it cannot.
using StoreOpener =
    std::function<eng::Result<std::unique_ptr<ServicesStore>>(const std::string& path, StoreOpenFault& fault)>;

// What every kind of store does when its file does not open: a store out of
// reach for now (busy, locked, a full disk, no rights) stays where it is and
// the run keeps its services in memory; a damaged one is set aside as
// PATH.unreadable-N, with the files that travel with it (PATH + each of
// `companions`, such as a journal), and a fresh store takes its place. When
// setting it aside or making the fresh store fails, memory keeps the run
// going. `log` says what happened.
[[nodiscard]] std::unique_ptr<ServicesStore> OpenOrSetAside(const std::string& path, const StoreOpener& open,
                                                            std::initializer_list<const char*> companions,
                                                            std::vector<std::string>& log);

// The same for a store class with a static Open(path, achievements,
// playerName, fault).
template <class Store>
[[nodiscard]] std::unique_ptr<ServicesStore> OpenOrSetAside(const std::string& path,
                                                            const std::vector<AchievementDef>& achievements,
                                                            const std::string& playerName,
                                                            std::initializer_list<const char*> companions,
                                                            std::vector<std::string>& log) {
    const StoreOpener open = [&](const std::string& at,
                                 StoreOpenFault& fault) -> eng::Result<std::unique_ptr<ServicesStore>> {
        auto opened = Store::Open(at, achievements, playerName, fault);
        if (!opened) return eng::Result<std::unique_ptr<ServicesStore>>::Fail(opened.error());
        return std::unique_ptr<ServicesStore>(std::move(opened).value());
    };
    return OpenOrSetAside(path, open, companions, log);
}

// Which implementation keeps the store.
enum class StoreKind { Sqlite, File };

// The kind this build uses unless told otherwise: SQLite where it is built
// in, else the file.
[[nodiscard]] StoreKind DefaultStoreKind();
// The store's file in the data folder: "services.sqlite3" or "services.json".
[[nodiscard]] const char* StoreFileName(StoreKind kind);
// "sqlite" or "file"; nullopt for any other word.
[[nodiscard]] std::optional<StoreKind> ParseStoreKind(std::string_view word);

// Opens the store of that kind at `path` (":memory:" keeps nothing); a store
// that cannot be read is set aside as PATH.unreadable-N and a fresh one takes
// its place, one out of reach for now stays where it is and the run keeps its
// services in memory. `log` says what happened. A kind this build lacks
// opens the file store.
[[nodiscard]] std::unique_ptr<ServicesStore> OpenServicesStore(StoreKind kind, const std::string& path,
                                                               std::vector<AchievementDef> achievements,
                                                               const std::string& playerName,
                                                               std::vector<std::string>& log);

}  // namespace svc
