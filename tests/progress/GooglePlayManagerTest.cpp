/*
 * Drives the static GooglePlayManager facade against a fake game service and checks both what
 * reaches the service and what the game side remembers of it. The fixture installs a fresh fake
 * before each test and unhooks it afterwards, because the facade's service pointer and the log
 * outlive a single test. The fake holds back its sign-in answers until it is polled, so assertions
 * between a call and Poll see the request still pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "services/GooglePlayManager.h"
#include "services/FakeGameServices.h"

namespace {

using svc::SignInStatus;

class GooglePlayManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Clear();
        GooglePlayManager::SetServices(&services);
    }
    void TearDown() override { GooglePlayManager::SetServices(nullptr); }

    // Declared before facade, so it is destroyed after it; TearDown has unhooked it from the
    // manager by then.
    svc::FakeGameServices services;
    eng::Service<GooglePlayManager> facade;
};

TEST_F(GooglePlayManagerTest, InitConfiguresSavedGamesAndTheSdkLog) {
    GooglePlayManager::InitGooglePlayGames(true);
    ASSERT_EQ(services.activations.size(), 1u);
    EXPECT_TRUE(services.activations[0].savedGamesEnabled);
    EXPECT_TRUE(services.activations[0].debugLogging);
    EXPECT_TRUE(GooglePlayManager::IsSavedGamesEnabled());
    // A second call is not ignored: it reaches the service as another activation and replaces the
    // flag the first one left.
    GooglePlayManager::InitGooglePlayGames(false);
    EXPECT_FALSE(services.activations[1].savedGamesEnabled);
    EXPECT_FALSE(GooglePlayManager::IsSavedGamesEnabled());
}

TEST_F(GooglePlayManagerTest, SignInCallsExactlyOneCallback) {
    struct Case {
        const char* name;
        SignInStatus answer;
        bool throws;
        int successes;
        int errors;
        bool atOnce;  // the callback runs inside SignIn
        std::string log;
        bool signedIn;
    };
    const std::vector<Case> cases = {
        {"success", SignInStatus::Success, false, 1, 0, false, "GooglePlayGames: Logged in successfully", true},
        {"prompt required", SignInStatus::UiSignInRequired, false, 0, 1, false, "GooglePlayGames: Failed to login!", false},
        {"developer error", SignInStatus::DeveloperError, false, 0, 1, false, "GooglePlayGames: Failed to login!", false},
        {"network error", SignInStatus::NetworkError, false, 0, 1, false, "GooglePlayGames: Failed to login!", false},
        {"internal error", SignInStatus::InternalError, false, 0, 1, false, "GooglePlayGames: Failed to login!", false},
        {"cancelled", SignInStatus::Canceled, false, 0, 1, false, "GooglePlayGames: Failed to login!", false},
        {"in progress", SignInStatus::AlreadyInProgress, false, 0, 1, false, "GooglePlayGames: Failed to login!", false},
        {"failed", SignInStatus::Failed, false, 0, 1, false, "GooglePlayGames: Failed to login!", false},
        {"not authenticated", SignInStatus::NotAuthenticated, false, 0, 1, false, "GooglePlayGames: Failed to login!", false},
        {"request fails", SignInStatus::Success, true, 0, 1, true, "GooglePlayGames: sign-in service unavailable", false},
    };
    for (const Case& c : cases) {
        svc::FakeGameServices fake;
        GooglePlayManager::SetServices(&fake);
        fake.signInAnswer = c.answer;
        fake.signInThrows = c.throws;
        eng::Log::Clear();
        int successes = 0, errors = 0;
        GooglePlayManager::SignIn([&] { ++successes; }, [&] { ++errors; });
        // Only the request that throws has answered by now, inside SignIn itself; the other cases
        // still count 0 + 0 here.
        EXPECT_EQ(successes + errors, c.atOnce ? 1 : 0) << c.name;
        fake.Poll();
        // The second poll shows that an answer is delivered once and not repeated.
        fake.Poll();
        EXPECT_EQ(successes, c.successes) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
        // The whole log is compared, so one extra line fails the case; that is why it is cleared
        // for each case.
        EXPECT_EQ(eng::Log::Lines(), std::vector<std::string>{c.log}) << c.name;
        EXPECT_EQ(GooglePlayManager::IsSignedIn(), c.signedIn) << c.name;
    }
    // The fake of the last case is gone with its loop pass, so the manager must point at the
    // fixture's service again.
    GooglePlayManager::SetServices(&services);
}

TEST_F(GooglePlayManagerTest, SignInWithoutCallbacksOnlyLogs) {
    services.signInAnswer = SignInStatus::Failed;
    // Both callbacks may be null: the failure then leaves its single log line and nothing else.
    GooglePlayManager::SignIn(nullptr, nullptr);
    services.Poll();
    EXPECT_EQ(eng::Log::Lines(), std::vector<std::string>{"GooglePlayGames: Failed to login!"});
}

TEST_F(GooglePlayManagerTest, TheNullProviderNeverSignsIn) {
    // With no service set, sign-in must still end in the error callback, so a caller waiting for
    // an answer is not left hanging.
    GooglePlayManager::SetServices(nullptr);
    int errors = 0;
    GooglePlayManager::SignIn([] { FAIL(); }, [&] { ++errors; });
    GooglePlayManager::Poll();
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(GooglePlayManager::IsSignedIn());
}

TEST_F(GooglePlayManagerTest, ReportsGoToTheServiceAndAreCountedForTheDump) {
    GooglePlayManager::AddScoreToLeaderBoard("board", 1400);
    GooglePlayManager::UnlockAchievement("a");
    GooglePlayManager::UnlockAchievement("a");
    GooglePlayManager::IncrementAchievement("b", 1);
    GooglePlayManager::IncrementAchievement("b", 1);
    GooglePlayManager::ShowLeaderboardUI();
    GooglePlayManager::ShowAchievementsUI();
    EXPECT_EQ(services.scores.size(), 1u);
    EXPECT_EQ(services.progress.size(), 2u);
    EXPECT_EQ(services.leaderboardScreens, 1);
    EXPECT_EQ(services.achievementScreens, 1);
    const ServicesSent& sent = GooglePlayManager::Sent();
    EXPECT_EQ(sent.lastReportedScore, 1400);
    // Both unlocks of the same id were requested, yet the dump's list names it once; the
    // increments add up instead, 1 + 1 = 2.
    EXPECT_EQ(sent.unlocked, std::vector<std::string>{"a"});
    EXPECT_EQ(sent.incremented.at("b"), 2);
}

TEST_F(GooglePlayManagerTest, RoomMadeAheadRecordsWhatIsSentAsWithout) {
    // Room for two: the third id, and one longer than the room made for an
    // id, are recorded all the same.
    GooglePlayManager::ReserveRoom(2);
    const std::string longId(100, 'x');
    // The first id returns as the last one, so the repeat has to find its earlier entry: still
    // three ids unlocked, in the order first seen, and 2 + 2 = 4 steps.
    for (const std::string& id : {std::string("achievement_get_10k_score_points"), longId, std::string("c"),
                                  std::string("achievement_get_10k_score_points")}) {
        GooglePlayManager::UnlockAchievement(id);
        GooglePlayManager::IncrementAchievement(id, 2);
    }
    const ServicesSent& sent = GooglePlayManager::Sent();
    EXPECT_EQ(sent.unlocked, (std::vector<std::string>{"achievement_get_10k_score_points", longId, "c"}));
    ASSERT_EQ(sent.incremented.size(), 3u);
    EXPECT_EQ(sent.incremented.at("achievement_get_10k_score_points"), 4);
    EXPECT_EQ(sent.incremented.at(longId), 2);
    EXPECT_EQ(sent.incremented.at("c"), 2);
    // One entry per pass of the loop, so the repeated id is not swallowed on its way to the
    // service.
    EXPECT_EQ(services.progress.size(), 4u);
}

}  // namespace
