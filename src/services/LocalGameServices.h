#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/GameServices.h"
#include "services/ServiceScreens.h"
#include "services/ServicesBehaviour.h"
#include "services/ServicesStore.h"
#include "services/StoreWorker.h"

namespace svc {

// The game-services provider of the desktop: it behaves as the phone's
// service does towards the game, keeps what the player earns in the local
// store, and fails as its behaviour tells it to. Store work runs on the store
// thread; answers, and the figures the state dump shows, reach the main
// thread from Poll. Reports and saved games need a signed-in player, as on
// the service; the store itself only changes through this provider.
class LocalGameServices final : public GameServices {
public:
    enum class SignInState { Idle, Pending, Ok, Failed };

    struct Options {
        std::string storePath;  // ":memory:" keeps nothing
        ServicesBehaviour behaviour;
        std::vector<AchievementDef> achievements;
        std::string leaderboardId;  // the board whose figures the dump shows
        std::string playerName;     // for a store made fresh
        std::function<double()> clock;               // seconds; the delays of the behaviour run on it
        std::function<std::int64_t()> unixTime;      // empty: the system's UTC clock
        bool lockstep = false;  // Poll waits for answers that are due (fixed-step runs)
        std::function<void(const std::string&)> log;  // main thread; empty: the engine's log
        eng::Work work;  // the store's thread; none: the store's work runs inline
    };

    explicit LocalGameServices(Options options);
    ~LocalGameServices() override;  // finishes the store's queued writes

    void SetScreens(ServiceScreens* screens) { screens_ = screens; }

    void Activate(const ServicesConfig& config) override { config_ = config; }
    void Authenticate(SignInCallback done) override;
    [[nodiscard]] bool IsAuthenticated() const override { return signIn_ == SignInState::Ok; }
    // A report within a round replaces that round's run (its last reported
    // score); one outside any round (a resend before the first level start)
    // is a run of its own.
    void ReportScore(std::string_view leaderboardId, std::int64_t score) override;
    void BeginRound() override;
    void ReportProgress(std::string_view achievementId, double percent) override;
    void IncrementAchievement(std::string_view achievementId, int steps) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void LoadLeaderboard(std::string_view leaderboardId, LeaderboardCallback done) override;
    void LoadAchievements(AchievementsCallback done) override;
    void OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                             ConflictResolution resolution, OpenCallback done) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<std::uint8_t> data,
                      CommitCallback done) override;
    void Poll() override;

    [[nodiscard]] SignInState GetSignInState() const { return signIn_; }
    // The store's figures as the main thread last heard them.
    [[nodiscard]] const StoreFigures& Figures() const { return figures_; }
    // Blocks until the store thread has done everything asked of it so far.
    void WaitForStore() { worker_.WaitUntilIdle(); }
    [[nodiscard]] StoreWorker& Worker() { return worker_; }

private:
    [[nodiscard]] double Now() const { return options_.clock ? options_.clock() : 0.0; }
    [[nodiscard]] std::int64_t UnixNow() const;
    void Log(const std::string& line) const;
    // Runs `work` on the store thread; what it returns runs on the main
    // thread from the first Poll at or after `delay` seconds from now.
    void OnStore(double delay, std::function<std::function<void()>(ServicesStore*)> work);
    void Answer(double delay, std::function<void()> result) { results_.Post(Now() + delay, std::move(result)); }
    void RefreshAchievement(std::string id, std::function<eng::Status(ServicesStore&)> write);

    Options options_;
    ServicesConfig config_;
    SignInState signIn_ = SignInState::Idle;
    ServiceScreens* screens_ = nullptr;
    StoreFigures figures_;
    bool inRound_ = false;       // main thread: a level start was heard
    bool roundHasRun_ = false;   // main thread: this round's run was asked for
    std::int64_t roundRun_ = 0;  // store thread: the row of this round's run, 0 before its first write
    TimedResults results_;
    // Taken before the store thread starts, so that a lockstep Poll waits
    // for the store to open and its figures to arrive.
    std::uint64_t openTicket_ = results_.Expect(Now());
    StoreWorker worker_;  // last: its thread stops before the rest goes
};

}  // namespace svc
