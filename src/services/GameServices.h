#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

// Outcome of a sign-in attempt.
enum class SignInStatus {
    Success,
    UiSignInRequired,
    DeveloperError,
    NetworkError,
    InternalError,
    Canceled,
    AlreadyInProgress,
    Failed,
    NotAuthenticated,
};

// Outcome of a saved-games request.
enum class SavedGameStatus {
    Success,
    TimeoutError,
    InternalError,
    AuthenticationError,
    BadInputError,
};

[[nodiscard]] std::string_view ToString(SignInStatus status);
[[nodiscard]] std::string_view ToString(SavedGameStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolution { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal, UseUnmerged };

// What the service holds about one saved game. Opening returns it; reading
// and committing need the opened metadata.
struct SavedGameMetadata {
    std::string filename;
    std::string description;
    std::int64_t totalTimePlayedSeconds = 0;
    bool isOpen = false;
    // Which stored version was opened; a commit based on an older one than
    // the service holds is a conflict. 0: never written.
    std::int64_t revision = 0;
};

// A change of a saved game's metadata sent with its data.
struct SavedGameUpdate {
    std::string description;
    std::int64_t totalTimePlayedSeconds = 0;
};

// What a leaderboard screen shows: the local player's best and their best runs.
struct ScoreEntry {
    std::int64_t score = 0;
    std::int64_t unixTime = 0;  // when it was submitted, seconds since 1970 UTC
};
struct LeaderboardView {
    std::string playerName;
    bool hasBest = false;
    std::int64_t best = 0;
    std::vector<ScoreEntry> topRuns;  // highest first, at most ten
};

// One achievement as the awards screen shows it.
struct AchievementView {
    std::string id;      // the build setting's identifier
    int steps = 0;       // current steps; 0 for one-shot achievements
    int totalSteps = 0;  // 0 for a one-shot achievement
    bool unlocked = false;
    std::int64_t unlockedUnixTime = 0;
};

struct ServicesConfig {
    bool savedGamesEnabled = false;
    bool debugLogging = false;
};

// The game-services SDK as the game sees it: sign-in, the leaderboard, the
// achievements, their screens and cloud saved games.
//
// Results never arrive on another thread: a provider queues them and hands
// them over from Poll, which the app calls once per frame on the main
// thread. A request the provider cannot even start throws std::runtime_error
// at once and then never answers.
class GameServices {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using OpenCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameStatus, const std::vector<std::uint8_t>&)>;
    using CommitCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using LeaderboardCallback = std::function<void(const LeaderboardView&)>;
    using AchievementsCallback = std::function<void(const std::vector<AchievementView>&)>;

    virtual ~GameServices() = default;

    // Configures and initialises the SDK and makes it the game's platform.
    virtual void Activate(const ServicesConfig& config) = 0;
    // Signs in, showing the SDK's prompt at most once.
    virtual void Authenticate(SignInCallback done) = 0;
    [[nodiscard]] virtual bool IsAuthenticated() const = 0;

    virtual void ReportScore(std::string_view leaderboardId, std::int64_t score) = 0;
    // A round of play begins (the level starts). The phone's service keeps
    // only a best per player and needs no such word; a provider that keeps
    // runs uses it to keep one run per round, since a round reports every
    // new best it makes.
    virtual void BeginRound() {}
    virtual void ReportProgress(std::string_view achievementId, double percent) = 0;
    virtual void IncrementAchievement(std::string_view achievementId, int steps) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
    // What the game's own service screens draw. Answered through Poll like every
    // other request; a provider without a store answers with an empty view.
    virtual void LoadLeaderboard(std::string_view leaderboardId, LeaderboardCallback done) = 0;
    virtual void LoadAchievements(AchievementsCallback done) = 0;

    virtual void OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                                     ConflictResolution resolution, OpenCallback done) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                              std::vector<std::uint8_t> data, CommitCallback done) = 0;

    // Hands the queued results to their callbacks, in the order they arrived.
    virtual void Poll() = 0;
};

}  // namespace svc
