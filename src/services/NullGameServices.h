#pragma once
#include "services/GameServices.h"
#include "services/ResultQueue.h"

namespace svc {

// The provider used while no real one is wired: nobody ever signs in, every
// report is dropped, every saved-games request fails with
// AuthenticationError. Answers come from Poll like any provider's.
class NullGameServices final : public GameServices {
public:
    void Activate(const ServicesConfig&) override {}
    void Authenticate(SignInCallback done) override;
    [[nodiscard]] bool IsAuthenticated() const override { return false; }
    void ReportScore(std::string_view, std::int64_t) override {}
    void ReportProgress(std::string_view, double) override {}
    void IncrementAchievement(std::string_view, int) override {}
    void ShowLeaderboardUI() override {}
    void ShowAchievementsUI() override {}
    void LoadLeaderboard(std::string_view, LeaderboardCallback done) override { done(LeaderboardView{}); }
    void LoadAchievements(AchievementsCallback done) override { done({}); }
    void OpenWithAutomaticConflictResolution(std::string_view filename, DataSource, ConflictResolution,
                                             OpenCallback done) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate&, std::vector<std::uint8_t>,
                      CommitCallback done) override;
    void Poll() override { results_.Deliver(); }

private:
    ResultQueue results_;
};

}  // namespace svc
