/*
 * Checks the JSON made from the save record and from the game's side of the services. The dump
 * functions take no arguments and read shared state, so each test first sets up ProgressServices
 * on its own temporary folder and then changes that state through GlobalModel, GoogleAds and
 * GooglePlayManager. Tests that install fakes remove them at the end, because the shared objects
 * would otherwise keep pointers to dead locals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "progress/ProgressServices.h"
#include "progress/GlobalModel.h"
#include "services/GoogleAds.h"
#include "services/GoogleInterstitial.h"
#include "services/GooglePlayManager.h"
#include "progress/ProgressDump.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "services/FakeAds.h"
#include "services/FakeGameServices.h"

namespace {

TEST(ProgressDump, SaveHoldsEveryFieldAndTheWellAsRows) {
    TempFolder folder;
    ProgressServices progress{folder.Path()};
    nlohmann::json save = DumpSave();
    for (const char* key : {"languageId", "soundState", "highscore", "maxLinesRemoved", "resendScoreOnSignIn",
                            "tutorialShown", "score", "linesRemoved", "levelTime", "speedLevel", "queueTetrominoData",
                            "activeTetrominoData", "gameField", "saveTime"})
        EXPECT_TRUE(save.contains(key)) << key;
    // Equals the number of keys listed above, so a field added to the dump must be added there
    // too.
    EXPECT_EQ(save.size(), 14u);
    // A well that was never saved is null rather than an empty list; a fresh record also has no
    // language chosen yet, shown as -1.
    EXPECT_TRUE(save["gameField"].is_null());
    EXPECT_EQ(save["languageId"], -1);

    IntMatrix well(20, 10);
    // The last column of the first row: dumped as 20 rows of 10 it must appear at [0][9], which
    // catches swapped indices.
    well(0, 9) = 4;
    const int piece[] = {1, 2};
    GlobalModel::Instance().SaveFieldData(well, piece, piece, 3.f);
    save = DumpSave();
    ASSERT_EQ(save["gameField"].size(), 20u);
    EXPECT_EQ(save["gameField"][0].size(), 10u);
    EXPECT_EQ(save["gameField"][0][9], 4);
    EXPECT_EQ(save["activeTetrominoData"], nlohmann::json({1, 2}));
}

TEST(ProgressDump, ServicesShowTheGameSide) {
    TempFolder folder;
    ProgressServices progress{folder.Path()};
    svc::FakeGameServices services;
    svc::FakeAds ads;
    GooglePlayManager::SetServices(&services);
    GoogleAds::Instance().SetProvider(&ads);
    services.authenticated = true;
    GlobalModel::Instance().IncrementAndSaveScoreData(700, 4);
    GoogleAds::Instance().Initialize();
    // Three calls are asked for before an advert is requested, so this first one only raises the
    // counter to 1 and the state stays none.
    GoogleAds::Instance().interstitial->TryLoad(90, 3, 0);

    const nlohmann::json dump = DumpServices();
    EXPECT_EQ(dump["signedIn"], true);
    EXPECT_EQ(dump["resendScoreOnSignIn"], false);
    EXPECT_EQ(dump["reportedScore"], 700);
    // A single scoring call advances six incremental achievements and unlocks none outright.
    EXPECT_EQ(dump["incremented"].size(), 6u);
    EXPECT_TRUE(dump["unlocked"].empty());
    EXPECT_EQ(dump["interstitial"]["state"], "none");
    EXPECT_EQ(dump["interstitial"]["callsCounter"], 1);
    EXPECT_EQ(dump["interstitial"]["minCalls"], 3);

    GoogleAds::Instance().SetProvider(nullptr);
    GooglePlayManager::SetServices(nullptr);
}

TEST(ProgressDump, TheInterstitialStateFollowsTheAdvertToItsEnd) {
    TempFolder folder;
    ProgressServices progress{folder.Path()};
    svc::FakeAds ads;
    GoogleAds::Instance().SetProvider(&ads);
    GoogleAds::Instance().Initialize();
    GoogleInterstitial& interstitial = *GoogleAds::Instance().interstitial;
    // Makes a new dump on each call, so every step is judged by the current state.
    const auto state = [] { return DumpServices()["interstitial"]["state"].get<std::string>(); };
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* state;
    };
    // The steps build on each other and cannot be reordered. They take two adverts through their
    // lives, one ended by closing and one by leaving the app, and the second request shows that
    // the wrapper is usable again after the first.
    const std::vector<Step> steps = {
        {"requested", [&] { interstitial.TryLoad(0, 1, 0); }, "requested"},
        {"loaded", [&] { ads.FinishLoading(); }, "loaded"},
        {"on screen", [&] { interstitial.ShowLoaded([] {}); ads.Open(); }, "shown"},
        {"closed and destroyed", [&] { ads.Close(); }, "none"},
        {"requested again", [&] { interstitial.TryLoad(0, 1, 1); }, "requested"},
        {"loaded again", [&] { ads.FinishLoading(); }, "loaded"},
        {"left the app", [&] { ads.LeaveApplication(); }, "none"},
    };
    for (const Step& step : steps) {
        step.act();
        // Lets the fake deliver the event the step caused before the state is read.
        ads.Poll();
        EXPECT_EQ(state(), step.state) << step.name;
    }

    // The fake is a local of this test, so the shared GoogleAds must let go of it.
    GoogleAds::Instance().SetProvider(nullptr);
    GooglePlayManager::SetServices(nullptr);
}

}  // namespace
