/*
 * Holds a test's script and its record of calls in plain public fields around one result queue. A
 * test sets the answers, lets the game make requests, calls Poll and then inspects the record.
 * Reports and screen calls are only logged and get no answer, while sign-in, loading and
 * saved-game requests answer through the queue.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/GameServices.h"
#include "services/ResultQueue.h"

namespace svc {

// A scriptable game-services provider for tests. The public fields named
// "answer" decide how each request ends; the answers wait for Poll like a
// real provider's. Everything the game sends is recorded. A successful
// commit becomes the cloud data that later reads return.
class FakeGameServices final : public GameServices {
public:
    // Arguments of one open request, kept even when openThrows makes it fail.
    struct Open {
        std::string filename;
        DataSource source;
        ConflictResolution resolution;
    };
    // One commit as sent, whatever its outcome; compare cloudData to see what was actually stored.
    struct Commit {
        SavedGameMetadata game;
        SavedGameUpdate update;
        std::vector<std::uint8_t> data;
    };

    // --- script ---
    SignInStatus signInAnswer = SignInStatus::Success;
    bool signInThrows = false;  // the request fails at once
    // The callback is dropped, so HasPendingAnswers does not count such a request. signInThrows is
    // tested first and wins if both are set.
    bool signInNeverAnswers = false;
    SavedGameStatus openAnswer = SavedGameStatus::Success;
    bool openThrows = false;
    SavedGameStatus readAnswer = SavedGameStatus::Success;
    SavedGameStatus commitAnswer = SavedGameStatus::Success;
    // A test can fill this in to stand for an earlier save; a successful commit replaces it whole.
    std::vector<std::uint8_t> cloudData;
    std::int64_t cloudPlayedSeconds = 0;
    LeaderboardView leaderboardAnswer;
    std::vector<AchievementView> achievementsAnswer;

    // --- state and record ---
    bool authenticated = false;
    std::vector<ServicesConfig> activations;
    int signInRequests = 0;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    // Reports are appended in call order and not merged, so repeats for one achievement stay
    // visible.
    std::vector<std::pair<std::string, double>> progress;
    std::vector<std::pair<std::string, int>> increments;
    int leaderboardScreens = 0;
    int achievementScreens = 0;
    std::vector<Open> opens;
    int reads = 0;
    std::vector<Commit> commits;

    void Activate(const ServicesConfig& config) override { activations.push_back(config); }
    void Authenticate(SignInCallback done) override;
    [[nodiscard]] bool IsAuthenticated() const override { return authenticated; }
    void ReportScore(std::string_view leaderboardId, std::int64_t score) override;
    void ReportProgress(std::string_view achievementId, double percent) override;
    void IncrementAchievement(std::string_view achievementId, int steps) override;
    void ShowLeaderboardUI() override { ++leaderboardScreens; }
    void ShowAchievementsUI() override { ++achievementScreens; }
    // The identifier is ignored, so every leaderboard gives the same view. The view is read at
    // Poll, so changes made after the request still show, unlike the status answers. done must
    // hold a callable, as it is called without a check.
    void LoadLeaderboard(std::string_view, LeaderboardCallback done) override {
        results_.Post([this, done = std::move(done)] { done(leaderboardAnswer); });
    }
    void LoadAchievements(AchievementsCallback done) override {
        results_.Post([this, done = std::move(done)] { done(achievementsAnswer); });
    }
    void OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                             ConflictResolution resolution, OpenCallback done) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<std::uint8_t> data,
                      CommitCallback done) override;
    void Poll() override { results_.Deliver(); }

    // Lets a test tell whether another Poll has anything to deliver.
    [[nodiscard]] bool HasPendingAnswers() const { return !results_.Empty(); }

private:
    ResultQueue results_;
};

}  // namespace svc
