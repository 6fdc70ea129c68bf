/*
 * Runs the real main menu scene frame by frame over scripted game services and checks which saved
 * record wins, when the loading screen gives way to the menu, and how the menu hands over to other
 * scenes. SetUp puts different bests in the file and in the fake cloud, so the best left in the
 * shared save model tells which source was loaded. A test scripts the services first, then calls
 * OpenMenu, then Until, whose frames step the engine and pass on the answers. The run state
 * outlives a scene load, so a second OpenMenu counts as a later visit unless `initialized` is
 * cleared.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/anim/Fader.h"
#include "engine/input/UiSystem.h"
#include "engine/render/Button.h"
#include "localization/Translator.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/TempFolder.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/SceneBuilders.h"
#include "services/FakeGameServices.h"
#include "app/AppContext.h"
#include "ui/MenuRun.h"
#include "ui/MainMenu.h"
#include "ui/ScreenManager.h"
#include "ui/SceneNames.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kFileBest = 111;
constexpr int kCloudBest = 777;
constexpr int kRussian = 13;  // the translator's index

// The real main menu scene over scripted services. The services' answers are
// handed over only from `answersFrom` seconds on, which stands for a service
// that takes that long; the file holds one record and the cloud another.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        GooglePlayManager::SetServices(&services);

        // SerializeModel works on the manager's current model, so the cloud record has to pass
        // through it before the file record does.
        VitrellBlocksSave cloud;
        cloud.highscore = kCloudBest;
        cloud.languageId = kRussian;
        Saves().model = cloud;
        services.cloudData = Saves().SerializeModel();

        VitrellBlocksSave file;
        file.highscore = kFileBest;
        file.languageId = 0;
        Saves().model = file;
        Saves().Save();
        // The flush comes before the model is blanked: from here on a best of 111 can only come
        // from loading the file.
        Saves().Flush();
        Saves().model = VitrellBlocksSave{};

        // Only the menu is built for real. The empty scenes give a fade somewhere to arrive
        // without building a level.
        engine.RegisterScene(scenes::kStartupScene, [](eng::Engine&) {});
        engine.RegisterScene(scenes::kMainMenuScene, scenes::BuildMainMenuScene);
        engine.RegisterScene(scenes::kLevelScene, [](eng::Engine&) {});
        engine.RegisterScene(scenes::kSettingsScene, [](eng::Engine&) {});
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.Step(kDt);
    }
    void TearDown() override {
        // `services` is destroyed with the fixture right after this, while the pointer was handed
        // to a static call, so it is withdrawn first.
        GooglePlayManager::SetServices(nullptr);
    }

    static SaveManager<VitrellBlocksSave>& Saves() { return SaveManager<VitrellBlocksSave>::Instance(); }

    void OpenMenu() {
        engine.LoadSceneNow(scenes::kMainMenuScene);
        // Taken after the load and before the first frame, so each OpenMenu restarts the time that
        // Until and `answersFrom` count from.
        startedAt = engine.clock().time;
        Frame();
    }
    void Frame() {
        engine.Step(kDt);
        // Polls after the step. With the default of 0 the opening frame already delivers answers,
        // so a test must set `answersFrom` before OpenMenu.
        if (engine.clock().time - startedAt >= answersFrom) GooglePlayManager::Poll();
    }
    // Runs until `seconds` after the menu opened.
    void Until(double seconds) {
        while (engine.clock().time - startedAt < seconds - 1e-6) Frame();
    }
    [[nodiscard]] MainMenu* Menu() const { return engine.FindComponent<MainMenu>(); }
    // Needs the menu scene to be the current one, since Menu() is used unchecked. A loading screen
    // that is gone counts as not loading.
    [[nodiscard]] bool Loading() const {
        const eng::Node* loading = Menu()->loadingScreen.Get();
        return loading && loading->ActiveSelf();
    }
    [[nodiscard]] eng::Button* ButtonNamed(const std::string& name) { return engine.ui().FindButton(engine, name); }
    [[nodiscard]] static int Best() { return Saves().model.highscore; }

    // Order matters here: the context takes the engine and the folder's path, so it is built after
    // both and destroyed before them.
    TempFolder folder;
    svc::FakeGameServices services;
    eng::Engine engine{vbtest::Fonts()};
    AppContext context{engine, folder.Path()};
    double startedAt = 0.0;
    double answersFrom = 0.0;
};

// All the menu moves by itself is its ambience, so a window may step it
// seldom while nobody touches it; the next scene starts from every step again.
TEST_F(MainMenuTest, TheMenuStepsItsAmbienceAtALowRateAndTheNextSceneDoesNot) {
    OpenMenu();
    EXPECT_GE(engine.AmbientRate(), 15.f);
    EXPECT_LE(engine.AmbientRate(), 30.f);
    engine.LoadSceneNow("Settings");
    EXPECT_EQ(engine.AmbientRate(), 0.f);
}

TEST_F(MainMenuTest, ASignInThatThrowsShowsTheFileRecordAtOnce) {
    services.signInThrows = true;
    // OpenMenu steps a single frame, so the checks below require the fall back to the file within
    // that frame, not after the twelve seconds.
    OpenMenu();
    ASSERT_EQ(services.activations.size(), 1u);
    EXPECT_TRUE(services.activations[0].savedGamesEnabled);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Menu()->IsShown());
    EXPECT_EQ(Best(), kFileBest);
    Until(12.1);
    EXPECT_TRUE(Menu()->singInElapsed) << "the wait is started afterwards and still runs out";
    EXPECT_EQ(Best(), kFileBest);
}

TEST_F(MainMenuTest, ASignInThatNeverAnswersShowsTheFileRecordAfterTwelveSeconds) {
    services.signInNeverAnswers = true;
    OpenMenu();
    Until(11.9);
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(Menu()->IsShown());
    ButtonNamed("buttonStart")->Click();  // as Return would, behind the loading screen
    EXPECT_FALSE(engine.fader().IsFading()) << "nothing starts before the record is loaded";
    // With 11.9 above, this brackets the twelve seconds; 0.05 s leaves three frames of slack.
    Until(12.05);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Menu()->IsShown());
    EXPECT_EQ(Best(), kFileBest);
    EXPECT_TRUE(services.opens.empty());
}

TEST_F(MainMenuTest, ASignInAndCloudLoadAfterThreeSecondsShowTheCloudRecord) {
    answersFrom = 3.0;
    OpenMenu();
    Until(2.9);
    EXPECT_TRUE(Loading());
    // About six frames past the first poll, for the sign-in and the cloud load to be answered one
    // after the other.
    Until(3.1);
    EXPECT_TRUE(Menu()->IsShown());
    EXPECT_EQ(Best(), kCloudBest);
    EXPECT_EQ(Translator::Instance()->currentLanguage, Language::Russian) << "the language follows the record";
    Until(12.5);
    EXPECT_EQ(Best(), kCloudBest) << "the wait's file load does nothing once loaded";
}

TEST_F(MainMenuTest, ACloudRecordAfterTheTimeOutReplacesTheRecordButShowsNothingAgain) {
    answersFrom = 15.0;
    OpenMenu();
    Until(12.1);
    EXPECT_TRUE(Menu()->IsShown());
    EXPECT_EQ(Best(), kFileBest);
    EXPECT_EQ(Translator::Instance()->currentLanguage, Language::English);
    // Remembered instead of assumed, because the point is only that the late record leaves the
    // flag as it was.
    const bool wasLoaded = Menu()->isLoaded;
    Until(15.2);
    EXPECT_EQ(Best(), kCloudBest);
    EXPECT_EQ(Translator::Instance()->currentLanguage, Language::Russian);
    EXPECT_EQ(Menu()->isLoaded, wasLoaded);
}

TEST_F(MainMenuTest, CloudFailuresFallBackToTheFile) {
    for (const bool readFails : {false, true}) {
        SCOPED_TRACE(readFails ? "read fails" : "open fails");
        // Without this the second pass would be a later visit, which shows the menu without
        // signing in.
        MenuRun::Current().initialized = false;  // as in a new run
        services.openAnswer = readFails ? svc::SavedGameStatus::Success : svc::SavedGameStatus::TimeoutError;
        services.readAnswer = readFails ? svc::SavedGameStatus::InternalError : svc::SavedGameStatus::Success;
        // Blanked so that the second pass cannot succeed on the 111 left by the first.
        Saves().model = VitrellBlocksSave{};
        OpenMenu();
        // Far below twelve seconds, so it is the failure and not the time-out that brings the file
        // record.
        Until(0.2);
        EXPECT_TRUE(Menu()->IsShown());
        EXPECT_EQ(Best(), kFileBest);
    }
}

TEST_F(MainMenuTest, APendingBestScoreIsResentOnlyWhenSignedIn) {
    // Not signed in: the report marks it again, and nothing reaches the leaderboard.
    Saves().model.resendScoreOnSignIn = true;
    // Replaces the file from SetUp with a blank record that carries only the mark.
    Saves().Save();
    Saves().Flush();
    services.signInAnswer = svc::SignInStatus::Canceled;
    OpenMenu();
    Until(0.2);
    EXPECT_TRUE(Menu()->IsShown());
    EXPECT_TRUE(Saves().model.resendScoreOnSignIn);
    EXPECT_TRUE(services.scores.empty());

    // Signed in, from a cloud record with the mark: sent once, mark cleared.
    MenuRun::Current().initialized = false;  // as in a new run
    VitrellBlocksSave cloud;
    cloud.highscore = kCloudBest;
    cloud.resendScoreOnSignIn = true;
    Saves().model = cloud;
    services.cloudData = Saves().SerializeModel();
    services.signInAnswer = svc::SignInStatus::Success;
    OpenMenu();
    Until(0.2);
    // The first half left the list empty, so this one entry belongs to the second visit.
    ASSERT_EQ(services.scores.size(), 1u);
    EXPECT_EQ(services.scores[0].second, kCloudBest);
    EXPECT_FALSE(Saves().model.resendScoreOnSignIn);
}

TEST_F(MainMenuTest, LaterVisitsShowAtOnceWithoutSigningInAndUndoAPause) {
    OpenMenu();
    Until(0.2);
    // The baseline: still 1 at the end means that the second visit asked for nothing.
    ASSERT_EQ(services.signInRequests, 1);
    engine.SetTimeScale(0.f);  // a pause left over from the level
    OpenMenu();
    EXPECT_EQ(engine.TimeScale(), 1.f);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Menu()->IsShown());
    EXPECT_EQ(services.signInRequests, 1);
}

TEST_F(MainMenuTest, PlayLocksTheMenuAndTheHistoryKeepsTheLastTwoTargets) {
    OpenMenu();
    Until(1.2);  // slid in
    ButtonNamed("buttonStart")->Click();
    // This click and the next come during the fade; a history of just "Level" shows that neither
    // had an effect.
    ButtonNamed("buttonStart")->Click();
    ButtonNamed("buttonSettings")->Click();
    EXPECT_TRUE(engine.fader().IsFading());
    EXPECT_EQ(ScreenManager::Instance().previousScenes, std::vector<std::string>{"Level"});
    Until(1.7);
    EXPECT_EQ(engine.SceneName(), "Level");

    ScreenManager::Instance().FadeTo(scenes::kMainMenuScene);
    // Still counted from the one OpenMenu above, as the menu returns through a fade: 0.5 s after
    // the last stop.
    Until(2.2);
    engine.FindComponent<MainMenu>()->SettingsBtn();
    Until(2.7);
    EXPECT_EQ(engine.SceneName(), "Settings");
    // The targets were Level, MainMenu and Settings. The oldest dropped out, and PreviousScene
    // gives the entry before the newest.
    EXPECT_EQ(ScreenManager::Instance().previousScenes, (std::vector<std::string>{"MainMenu", "Settings"}));
    EXPECT_EQ(ScreenManager::Instance().PreviousScene(), "MainMenu");
}

}  // namespace
