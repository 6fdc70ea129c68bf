// The desktop's providers as the game meets them: through GooglePlayManager,
// the save manager's cloud path and the interstitial wrapper.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "progress/AchievementCatalog.h"
#include "progress/GPGSIds.h"
#include "services/GoogleInterstitial.h"
#include "services/GooglePlayManager.h"
#include "progress/ProgressServices.h"
#include "progress/SaveManager.h"
#include "progress/TempFolder.h"
#include "progress/VitrellBlocksSave.h"
#include "services/LocalAds.h"
#include "services/LocalGameServices.h"

namespace {

using svc::LocalGameServices;
using svc::SavedGameStatus;

// A presenter that records what it was asked to show and closes the
// interstitial when told.
bool Logged(const std::string& line) {
    // Compares whole lines; a line that merely contains the text does not count.
    for (const std::string& l : eng::Log::Lines())
        if (l == line) return true;
    return false;
}

// Stands in for the game's screens. ShowInterstitial keeps the callback instead of running it, so
// an advert counts as on screen until a test calls onClosed.
class FakeScreens final : public svc::ServiceScreens {
public:
    void ShowLeaderboard() override { ++leaderboards; }
    void ShowAchievements() override { ++achievements; }
    void ShowInterstitial(std::function<void()> closed) override { onClosed = std::move(closed); }

    int leaderboards = 0;
    int achievements = 0;
    std::function<void()> onClosed;
};

// Runs the real local provider on a store file in a temporary folder, with time that moves only
// when a test calls Advance. Delays of many seconds therefore cost no waiting, and an answer can
// be pinned to the frame it arrives in.
class LocalProvidersTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::Clear(); }
    // The provider belongs to the test body, so the manager is cleared of it here before the next
    // test starts.
    void TearDown() override { GooglePlayManager::SetServices(nullptr); }

    // Builds a provider and makes it the manager's current one. The store path is the same on
    // every call, so a second Make within one test opens what the first provider kept.
    std::unique_ptr<LocalGameServices> Make(const std::string& behaviour) {
        LocalGameServices::Options options;
        options.storePath = folder.File("services.sqlite3");
        // The result is dereferenced unchecked, so the behaviour must be a text the parser
        // accepts.
        options.behaviour = *svc::ParseServicesBehaviour(behaviour);
        options.achievements = AchievementCatalog();
        options.leaderboardId = GPGSIds::leaderboard_vitrell_blocks;
        options.playerName = "ada";
        // Reads the fixture's now at each call, so the provider follows Advance and must not
        // outlive the fixture.
        options.clock = [this] { return now; };
        // A fixed time of day lets a test compare the time stored with a run exactly.
        options.unixTime = [] { return std::int64_t{1'700'000'000}; };
        options.lockstep = true;
        auto services = std::make_unique<LocalGameServices>(std::move(options));
        GooglePlayManager::SetServices(services.get());
        return services;
    }
    // Moves the clock on in frames of 0.1 s, polling each.
    void Advance(LocalGameServices& services, double seconds) {
        // The small margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0,
        // and without it Advance(1.0) from zero would take an eleventh frame.
        for (double end = now + seconds; now < end - 1e-9;) {
            now += 0.1;
            services.Poll();
        }
    }
    // One second is longer than the 0.5 s an online sign-in takes. The assertion leaves only this
    // helper when it fails, not the test that called it.
    void SignIn(LocalGameServices& services) {
        GooglePlayManager::InitGooglePlayGames(true);
        GooglePlayManager::SignIn(nullptr, nullptr);
        Advance(services, 1.0);
        ASSERT_TRUE(services.IsAuthenticated());
    }

    // Must come before progress, which is built from its path and is destroyed first.
    TempFolder folder;
    ProgressServices progress{folder.Path()};
    double now = 0.0;
};

TEST_F(LocalProvidersTest, SignInAnswersAfterItsDelayAsTold) {
    struct Case {
        const char* behaviour;
        double answersBy;  // < 0: never
        bool ok;
        LocalGameServices::SignInState after;
    };
    using S = LocalGameServices::SignInState;
    // The number after the colon is the delay in seconds, as in signin=ok:2, which answers at 2.0;
    // without one the provider's own delay applies, 0.5 for online and 0.1 for offline.
    for (const Case c : {Case{"online", 0.5, true, S::Ok}, Case{"signin=ok:2", 2.0, true, S::Ok},
                         Case{"offline", 0.1, false, S::Failed}, Case{"signin=fail:1", 1.0, false, S::Failed},
                         Case{"signin=throw", 0.0, false, S::Failed}, Case{"signin=never", -1, false, S::Pending}}) {
        SCOPED_TRACE(c.behaviour);
        now = 0.0;
        auto services = Make(c.behaviour);
        int successes = 0, errors = 0;
        GooglePlayManager::SignIn([&] { ++successes; }, [&] { ++errors; });
        // Stops one frame short of the answer. For 0.5 the clock goes to 0.4 with nothing called,
        // then to 0.6 below, when the answer must be in. The throwing case has already failed
        // inside SignIn and skips this.
        if (c.answersBy > 0.0) {
            Advance(*services, c.answersBy - 0.1);
            EXPECT_EQ(successes + errors, 0);
            EXPECT_EQ(services->GetSignInState(), S::Pending);
        }
        // A sign-in that never answers is given 30 s and must still be pending, with neither
        // callback called.
        Advance(*services, c.answersBy < 0 ? 30.0 : 0.2);
        EXPECT_EQ(successes, c.answersBy >= 0 && c.ok ? 1 : 0);
        EXPECT_EQ(errors, c.answersBy >= 0 && !c.ok ? 1 : 0);
        EXPECT_EQ(services->GetSignInState(), c.after);
        EXPECT_EQ(services->IsAuthenticated(), c.ok);
    }
}

TEST_F(LocalProvidersTest, ReportsReachTheStoreOnlyWhileSignedInAndTheMirrorFollows) {
    auto services = Make("online");
    Advance(*services, 0.1);
    GooglePlayManager::AddScoreToLeaderBoard(GPGSIds::leaderboard_vitrell_blocks, 900);
    GooglePlayManager::IncrementAchievement(GPGSIds::achievement_clear_4_lines_10_times, 1);
    Advance(*services, 0.2);
    // Reports made before sign-in are dropped, not queued for later: the figures after signing in
    // count only what follows. The achievement entry exists already at zero steps, or at() would
    // throw.
    EXPECT_EQ(services->Figures().runs, 0);
    EXPECT_EQ(services->Figures().achievements.at("achievement_clear_4_lines_10_times").steps, 0);

    SignIn(*services);
    // No round was begun, so each report is a run of its own: two runs, and the lower 700 does not
    // displace the best of 1200.
    GooglePlayManager::AddScoreToLeaderBoard(GPGSIds::leaderboard_vitrell_blocks, 1200);
    GooglePlayManager::AddScoreToLeaderBoard(GPGSIds::leaderboard_vitrell_blocks, 700);
    GooglePlayManager::UnlockAchievement(GPGSIds::achievement_get_1k_score_points);
    // Two more than the achievement needs: the steps stop at 10, and reaching them unlocks it
    // without a separate call.
    for (int i = 0; i < 12; ++i) GooglePlayManager::IncrementAchievement(GPGSIds::achievement_clear_4_lines_10_times, 1);
    Advance(*services, 0.1);
    const svc::StoreFigures& f = services->Figures();
    EXPECT_EQ(f.runs, 2);
    EXPECT_EQ(*f.leaderboardBest, 1200);
    EXPECT_TRUE(f.achievements.at("achievement_get_1k_score_points").unlocked);
    EXPECT_EQ(f.achievements.at("achievement_clear_4_lines_10_times").steps, 10);
    EXPECT_TRUE(f.achievements.at("achievement_clear_4_lines_10_times").unlocked);

    svc::LeaderboardView board;
    std::vector<svc::AchievementView> awards;
    services->LoadLeaderboard(GPGSIds::leaderboard_vitrell_blocks, [&](const svc::LeaderboardView& v) { board = v; });
    services->LoadAchievements([&](const std::vector<svc::AchievementView>& v) { awards = v; });
    EXPECT_TRUE(awards.empty());  // answers wait for Poll
    Advance(*services, 0.1);
    EXPECT_EQ(board.playerName, "ada");
    ASSERT_EQ(board.topRuns.size(), 2u);
    EXPECT_EQ(board.topRuns[0].score, 1200);
    EXPECT_EQ(board.topRuns[0].unixTime, 1'700'000'000);
    // Only two achievements were unlocked, yet 24 come back, so the view lists the locked ones as
    // well.
    EXPECT_EQ(awards.size(), 24u);

    // What was kept is there for the next run.
    services.reset();
    // The first provider is destroyed before this one opens the same file, so the figures below
    // can only come from the disk.
    auto again = Make("online");
    Advance(*again, 0.1);
    EXPECT_EQ(again->Figures().runs, 2);
    EXPECT_EQ(again->Figures().achievements.at("achievement_clear_4_lines_10_times").steps, 10);
}

TEST_F(LocalProvidersTest, EachRoundIsOneRunWithItsLastReportedScore) {
    auto services = Make("online");
    SignIn(*services);
    // A resend of an old best before any level start is a run of its own.
    GooglePlayManager::AddScoreToLeaderBoard(GPGSIds::leaderboard_vitrell_blocks, 1000);
    // Twelve rounds, each reporting every new best it makes.
    for (int round = 1; round <= 12; ++round) {
        // Ties the reports that follow into one run. Round 1 reports 40, 70 and 100 and is kept as
        // a single run of 100.
        GooglePlayManager::BeginRound();
        for (int score : {round * 100 - 60, round * 100 - 30, round * 100})
            GooglePlayManager::AddScoreToLeaderBoard(GPGSIds::leaderboard_vitrell_blocks, score);
    }
    Advance(*services, 0.1);
    // The resend and the twelve rounds: 1 + 12 = 13, although 37 scores were reported.
    EXPECT_EQ(services->Figures().runs, 13);
    EXPECT_EQ(*services->Figures().leaderboardBest, 1200);

    svc::LeaderboardView board;
    services->LoadLeaderboard(GPGSIds::leaderboard_vitrell_blocks, [&](const svc::LeaderboardView& v) { board = v; });
    Advance(*services, 0.1);
    std::vector<std::int64_t> scores;
    for (const svc::ScoreEntry& e : board.topRuns) scores.push_back(e.score);
    // 1000 stands twice, once for the resend and once for round 10. Of the 13 runs the board keeps
    // ten, so 300, 200 and 100 fall off the end.
    EXPECT_EQ(scores, (std::vector<std::int64_t>{1200, 1100, 1000, 1000, 900, 800, 700, 600, 500, 400}))
        << "the ten best rounds, each once";

    // A reset during a round forgets its run; the round's next best starts another.
    GooglePlayManager::BeginRound();
    GooglePlayManager::AddScoreToLeaderBoard(GPGSIds::leaderboard_vitrell_blocks, 50);
    // The 50 must be stored before the reset is submitted, or there would be no run for the reset
    // to forget.
    services->WaitForStore();
    services->Worker().Submit([](svc::ServicesStore* store) { ASSERT_TRUE(store->Reset()); });
    // Still the same round, but its run is gone from the store, so this score has to create a new
    // one instead of updating the old.
    GooglePlayManager::AddScoreToLeaderBoard(GPGSIds::leaderboard_vitrell_blocks, 70);
    services->WaitForStore();
    services.reset();
    auto again = Make("online");
    Advance(*again, 0.1);
    EXPECT_EQ(again->Figures().runs, 1);
    EXPECT_EQ(*again->Figures().leaderboardBest, 70);
}

TEST_F(LocalProvidersTest, TheCloudRecordRoundTripsThroughTheSaveManager) {
    auto services = Make("online");
    SignIn(*services);
    SaveManager<VitrellBlocksSave> saves(folder.Path());
    saves.utcNow = [] { return std::int64_t{1'700'000'123}; };
    saves.model.highscore = 4321;
    saves.model.gameField = IntMatrix(20, 10);
    (*saves.model.gameField)(19, 3) = 5;
    saves.Save();
    Advance(*services, 0.2);
    ASSERT_EQ(services->Figures().savedGames.count("VitrellBlocksSave"), 1u);
    // The cloud receives the whole fixed-size buffer, not just the bytes the record fills.
    EXPECT_EQ(services->Figures().savedGames.at("VitrellBlocksSave").bytes, 2048u);
    // The played time sent along is the save's time stamp, here the value utcNow returned.
    EXPECT_EQ(services->Figures().savedGames.at("VitrellBlocksSave").playedTime, 1'700'000'123);
    EXPECT_TRUE(Logged("OnSavedGameData: Success"));

    // Emptied so that the values checked below can only have come from the cloud.
    saves.model = VitrellBlocksSave{};
    int successes = 0, failures = 0;
    saves.LoadFromCloud([&] { ++successes; }, [&](SavedGameStatus) { ++failures; });
    Advance(*services, 0.2);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(saves.model.highscore, 4321);
    ASSERT_TRUE(saves.model.gameField);
    EXPECT_EQ((*saves.model.gameField)(19, 3), 5);
    saves.Flush();
}

// Whatever goes wrong in the cloud, the caller gets one failure with its status and can fall back
// on the file, which must still hold the record saved before.
TEST_F(LocalProvidersTest, EveryCloudFaultEndsTheLoadInTheFailCallbackAndKeepsTheFile) {
    struct Case {
        const char* behaviour;
        SavedGameStatus status;
        const char* line;
    };
    for (const Case c : {Case{"cloud-open=TimeoutError:1", SavedGameStatus::TimeoutError, "OnLoadGameOpened: Fail!TimeoutError"},
                         Case{"cloud-open=AuthenticationError", SavedGameStatus::AuthenticationError,
                              "OnLoadGameOpened: Fail!AuthenticationError"},
                         Case{"cloud-read=InternalError:0.5", SavedGameStatus::InternalError, "OnLoadGameData: Fail!"},
                         Case{"cloud-read=BadInputError", SavedGameStatus::BadInputError, "OnLoadGameData: Fail!"},
                         // Nothing was ever committed: empty data is no record, and no fault either.
                         Case{"cloud-write=TimeoutError", SavedGameStatus::InternalError,
                              "OnLoadGameData: no saved game in the cloud yet; the file is read instead"}}) {
        SCOPED_TRACE(c.behaviour);
        eng::Log::Clear();
        // The save file gets a folder of its own, fresh for each case, apart from the provider's
        // store.
        TempFolder data;
        now = 0.0;
        // SQLite may keep -wal and -shm files beside its database, so all three go. A saved game
        // left by an earlier case would otherwise break the last one, which needs an empty cloud.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(folder.File("services.sqlite3") + suffix);
        auto services = Make(c.behaviour);
        SignIn(*services);
        SaveManager<VitrellBlocksSave> saves(data.Path());
        saves.model.highscore = 77;
        saves.Save();
        // Longer than the longest delay in the table, 1 s, so the cloud half of the save has ended
        // before the load starts.
        Advance(*services, 1.5);
        int successes = 0;
        std::vector<SavedGameStatus> failures;
        saves.LoadFromCloud([&] { ++successes; }, [&](SavedGameStatus s) { failures.push_back(s); });
        Advance(*services, 1.5);
        EXPECT_EQ(successes, 0);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0], c.status);
        EXPECT_TRUE(Logged(c.line));
        // The file may be written in the background; it has to be finished before LoadFromFile
        // reads it.
        saves.Flush();
        // Emptied so that the 77 can only come from the file.
        saves.model = VitrellBlocksSave{};
        saves.LoadFromFile();
        EXPECT_EQ(saves.model.highscore, 77);
    }
}

TEST_F(LocalProvidersTest, ScreensGoToThePresenterWhenOneIsSet) {
    auto services = Make("online");
    GooglePlayManager::ShowLeaderboardUI();  // no presenter: nothing happens
    FakeScreens screens;
    services->SetScreens(&screens);
    GooglePlayManager::ShowLeaderboardUI();
    GooglePlayManager::ShowAchievementsUI();
    // A count of one also shows that the request made before the presenter was set is not kept and
    // replayed.
    EXPECT_EQ(screens.leaderboards, 1);
    EXPECT_EQ(screens.achievements, 1);
}

// The same hand-moved clock as above, for the adverts alone: no store and no manager are needed,
// only the wrapper around the provider.
class LocalAdsTest : public ::testing::Test {
protected:
    // The clock reads the fixture's now, and the behaviour text must parse, since the result is
    // dereferenced unchecked.
    svc::LocalAds Make(const char* behaviour) { return svc::LocalAds(*svc::ParseServicesBehaviour(behaviour), [this] { return now; }); }
    void Advance(svc::LocalAds& ads, double seconds) {
        for (double end = now + seconds; now < end - 1e-9;) {
            now += 0.1;
            ads.Poll();
        }
    }
    double now = 0.0;
};

TEST_F(LocalAdsTest, AnAdvertLoadsFailsOrNeverAnswersAsTold) {
    struct Case {
        const char* behaviour;
        double after;
        bool loaded;
        bool failed;
    };
    for (const Case c : {Case{"online", 1.0, true, false}, Case{"ads=ok:3", 3.0, true, false},
                         Case{"ads=fail:2", 2.0, false, true}, Case{"offline", 1.0, false, true},
                         Case{"ads=none", 60.0, false, false}}) {
        SCOPED_TRACE(c.behaviour);
        now = 0.0;
        svc::LocalAds ads = Make(c.behaviour);
        GoogleInterstitial wrapper(ads);
        bool failed = false;
        // With all limits at zero the very first call requests an advert, so the wrapper holds one
        // right away.
        wrapper.TryLoad(0.f, 0, 0.0);
        ASSERT_TRUE(wrapper.interstitial);
        // Set on the advert TryLoad has just made and before the first poll, so that a failure
        // cannot pass unseen.
        wrapper.interstitial->handlers.onAdFailedToLoad = [&](std::string_view) { failed = true; };
        // One frame short of the answer, then two frames more: for ads=ok:3 the clock stands at
        // 2.9 with nothing loaded, then at 3.1 with the advert there.
        Advance(ads, c.after - 0.1);
        EXPECT_FALSE(wrapper.isLoaded);
        EXPECT_FALSE(failed);
        Advance(ads, 0.2);
        EXPECT_EQ(wrapper.isLoaded, c.loaded);
        EXPECT_EQ(failed, c.failed);
    }
}

TEST_F(LocalAdsTest, AShownAdvertClosesThroughThePresenterOrAtOnceWithout) {
    // Without a presenter nobody could ever close the advert, so the provider must close it by
    // itself or the game would wait forever.
    for (const bool withPresenter : {true, false}) {
        SCOPED_TRACE(withPresenter ? "presenter" : "none");
        now = 0.0;
        svc::LocalAds ads = Make("online");
        FakeScreens screens;
        if (withPresenter) ads.SetScreens(&screens);
        GoogleInterstitial wrapper(ads);
        wrapper.TryLoad(0.f, 0, 0.0);
        Advance(ads, 1.1);
        ASSERT_TRUE(wrapper.isLoaded);
        int closed = 0;
        wrapper.ShowLoaded([&] { ++closed; });
        // Gives the show request a frame to take effect; without a presenter the close arrives
        // within it too.
        Advance(ads, 0.1);
        if (withPresenter) {
            // While the presenter holds the advert open the caller's callback must stay silent,
            // since the game resumes on it.
            EXPECT_TRUE(wrapper.isShowed);
            EXPECT_EQ(closed, 0);
            ASSERT_TRUE(screens.onClosed);
            screens.onClosed();
            Advance(ads, 0.1);
        }
        EXPECT_EQ(closed, 1);
        // Both flags fall back once the advert is closed, so the wrapper does not take a used
        // advert for a loaded one.
        EXPECT_FALSE(wrapper.isShowed);
        EXPECT_FALSE(wrapper.isLoaded);
    }
}

}  // namespace
