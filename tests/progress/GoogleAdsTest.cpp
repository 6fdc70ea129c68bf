/*
 * Follows an interstitial advert from request to closing, and the facade that owns one, against a
 * fake SDK. TryLoad counts calls and elapsed time until both allow a request; ShowLoaded takes a
 * callback that runs when the advert ends, or at once when there is nothing to show. The tests
 * trigger events on the fake and then call Poll before they look at the advert's flags. Most pass
 * the time in by hand; one lets the engine's clock run.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/GoogleAds.h"
#include "services/GoogleInterstitial.h"
#include "services/FakeAds.h"

namespace {

class InterstitialTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Clear();
        eng::Platform::SetDevelopmentBuild(true);
    }
    // The build flag is held by the platform and not by this fixture, so it would otherwise carry
    // over into later tests.
    void TearDown() override { eng::Platform::SetDevelopmentBuild(false); }

    // A requested advert that the SDK then loaded.
    void RequestAndLoad() {
        // The first call just starts the clock, so even with a limit of one call a second is
        // needed. It comes 100 s later, past the 90 s interval.
        ad.TryLoad(90, 1, now);
        ad.TryLoad(90, 1, now += 100);
        ads.FinishLoading();
        ads.Poll();
        ASSERT_TRUE(ad.isLoaded);
    }

    svc::FakeAds ads;
    // Built from ads, which therefore has to be declared before it.
    GoogleInterstitial ad{ads};
    double now = 0.0;
};

TEST_F(InterstitialTest, RequestsAfterNinetySecondsAndThreeCalls) {
    struct Call {
        double time;
        // All adverts created so far, not those created by this call.
        int requestsAfter;
    };
    // First app run: the first call starts the clock and counts one.
    const std::vector<Call> calls = {
        {0, 0}, {30, 0}, {60, 0}, {95, 1},                // the third or later start 90 s after the first
        {100, 1}, {150, 1}, {184, 1}, {185, 2},           // again 90 s and 3 calls since the request
        {400, 2}, {401, 2}, {402, 3},                     // time alone is not enough
    };
    // At 60 s three calls have been made but the time is short, so the request waits for 95. From
    // there 184 is 89 s and 185 exactly 90, which is enough. At 400 the time has long passed, but
    // the third call comes at 402.
    for (const Call& c : calls) {
        ad.TryLoad(90, 3, c.time);
        EXPECT_EQ(static_cast<int>(ads.adverts.size()), c.requestsAfter) << "call at " << c.time;
    }
    EXPECT_EQ(ads.Last().unitId, BuildSettings::AD_UNIT_TEST);
    EXPECT_EQ(ads.Last().loadRequests, 1);
    EXPECT_EQ(ads.testDeviceIds, std::vector<std::string>{BuildSettings::AD_TEST_DEVICE});
}

TEST_F(InterstitialTest, NothingIsCountedWhileLoadedOrShown) {
    RequestAndLoad();
    const int calls = ad.callsCounter;
    // Each of these calls is 100 s after the last and would meet both conditions, so it is the
    // loaded advert alone that stops them.
    for (int i = 0; i < 5; ++i) ad.TryLoad(90, 1, now += 100);
    EXPECT_EQ(ad.callsCounter, calls);
    EXPECT_EQ(ads.adverts.size(), 1u);
    ad.ShowLoaded(nullptr);
    ads.Open();
    ads.Poll();
    EXPECT_TRUE(ad.isShowed);
    ad.TryLoad(90, 1, now += 100);
    EXPECT_EQ(ads.adverts.size(), 1u);
}

TEST_F(InterstitialTest, AClosedAdvertNeedsAFullNewIntervalAndThreeCalls) {
    ad.TryLoad(90, 3, 0);
    ad.TryLoad(90, 3, 10);
    ad.TryLoad(90, 3, 90);
    ASSERT_EQ(ads.adverts.size(), 1u);
    ads.FinishLoading();
    ads.Poll();
    int closed = 0;
    ad.ShowLoaded([&] { ++closed; });
    EXPECT_EQ(ads.Last().shows, 1);
    ads.Open();
    ads.Close();
    ads.Poll();
    EXPECT_FALSE(ad.isLoaded);
    EXPECT_FALSE(ad.isShowed);
    EXPECT_TRUE(ads.Last().destroyed);
    EXPECT_EQ(closed, 1);
    ad.TryLoad(90, 3, 100);
    ad.TryLoad(90, 3, 150);
    // The third call since the request at 90, but only 89 s after it. At 181 it is 91 s, and the
    // new request goes out.
    ad.TryLoad(90, 3, 179);
    EXPECT_EQ(ads.adverts.size(), 1u);
    ad.TryLoad(90, 3, 181);
    EXPECT_EQ(ads.adverts.size(), 2u);
}

TEST_F(InterstitialTest, AFailedLoadStaysRequestedUntilTheNextRequestReplacesIt) {
    ad.TryLoad(90, 1, 0);
    ad.TryLoad(90, 1, 90);
    ASSERT_EQ(ads.adverts.size(), 1u);
    ads.FailLoading();
    ads.Poll();
    EXPECT_FALSE(ad.isLoaded);
    // The failed advert is kept until it is replaced, so a non-null interstitial does not mean
    // that there is something to show; isLoaded tells that.
    ASSERT_NE(ad.interstitial, nullptr);
    int closed = 0;
    ad.ShowLoaded([&] { ++closed; });
    // The callback runs although nothing was shown. A caller that waits for it before going on
    // would otherwise hang after a failed load.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads.Last().shows, 0);
    // Exactly 90 s after the failed request: a failure does not shorten the wait. The old advert
    // is destroyed when the new one takes its place.
    ad.TryLoad(90, 1, 180);
    EXPECT_EQ(ads.adverts.size(), 2u);
    EXPECT_FALSE(ads.adverts[0].alive);
    EXPECT_TRUE(ads.adverts[0].destroyed);
    ads.FinishLoading(0);  // the dropped advert sends nothing
    ads.Poll();
    EXPECT_FALSE(ad.isLoaded);
}

TEST_F(InterstitialTest, ShowingWithNothingLoadedOnlyEndsTheCallback) {
    int closed = 0;
    ad.ShowLoaded([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    ad.ShowLoaded(nullptr);  // the game-over call
    EXPECT_TRUE(ads.adverts.empty());
    // One line for two calls: an empty callback is neither run nor logged.
    EXPECT_EQ(eng::Log::Lines(), std::vector<std::string>{"Interstitial: onClosed()"});
}

TEST_F(InterstitialTest, ShowingWhileShownDropsTheNewCallback) {
    RequestAndLoad();
    int first = 0, second = 0;
    ad.ShowLoaded([&] { ++first; });
    ads.Open();
    ads.Poll();
    // The first callback is still waiting for the advert to close, so the new one must not replace
    // it. It is dropped without being run.
    ad.ShowLoaded([&] { ++second; });
    EXPECT_EQ(ads.Last().shows, 1);
    ads.Close();
    ads.Poll();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(InterstitialTest, LeavingTheAppDropsTheAdvert) {
    RequestAndLoad();
    int closed = 0;
    ad.ShowLoaded([&] { ++closed; });
    ads.Open();
    // Leaving the app counts as the end of the advert, with no close event needed: it is destroyed
    // and the callback runs once.
    ads.LeaveApplication();
    ads.Poll();
    EXPECT_FALSE(ad.isShowed);
    EXPECT_TRUE(ads.Last().destroyed);
    EXPECT_EQ(closed, 1);
}

TEST_F(InterstitialTest, ACallbackThatShowsAgainKeepsItsOwnCallback) {
    RequestAndLoad();
    int inner = 0;
    // The callback calls back into the advert while its closing is still being handled. The stored
    // callback must not be run twice or left behind by that, which the empty onClosed at the end
    // confirms.
    ad.ShowLoaded([&] { ad.ShowLoaded([&] { ++inner; }); });
    ads.Open();
    ads.Close();
    ads.Poll();  // closed: the outer callback runs; nothing is loaded, so the inner one ends at once
    EXPECT_EQ(inner, 1);
    EXPECT_FALSE(ad.onClosed);
}

TEST_F(InterstitialTest, LogLinesInDevelopmentBuildsOnly) {
    RequestAndLoad();
    ad.ShowLoaded([] {});
    ads.Open();
    ads.Close();
    ads.Poll();
    // TryDestroy comes before every load, even the first, to clear away an older advert. At
    // closing it comes before the callback, so code run there already finds the advert gone.
    const std::vector<std::string> want = {"Interstitial: TryDestroy()", "Interstitial: LoadAd()",
                                           "Interstitial: Show()",       "Interstitial: TryDestroy()",
                                           "Interstitial: onClosed()"};
    EXPECT_EQ(eng::Log::Lines(), want);

    eng::Log::Clear();
    eng::Platform::SetDevelopmentBuild(false);
    // The release part has its own fake and advert, made after the flag is switched off, so
    // nothing set up under the development build plays a part.
    svc::FakeAds releaseAds;
    GoogleInterstitial release(releaseAds);
    release.TryLoad(90, 1, 0);
    release.TryLoad(90, 1, 90);
    releaseAds.FinishLoading();
    releaseAds.Poll();
    release.ShowLoaded([] {});
    EXPECT_TRUE(eng::Log::Lines().empty());
    // The build flag also picks the advert unit: a development build asks for the test unit and
    // registers a test device, a release build does neither.
    EXPECT_EQ(releaseAds.Last().unitId, BuildSettings::AD_UNIT_INTERSTITIAL);
    EXPECT_TRUE(releaseAds.testDeviceIds.empty());
}

TEST_F(InterstitialTest, PausedGameTimeDoesNotCount) {
    eng::Engine engine{vbtest::Fonts()};
    const auto advance = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) engine.Step(0.1f);
    };
    // Without a time argument the call reads the engine's clock, which the time scale slows or
    // stops.
    ad.TryLoad(90, 3);
    advance(40);
    ad.TryLoad(90, 3);
    engine.SetTimeScale(0.f);
    advance(60);  // paused
    engine.SetTimeScale(1.f);
    // The third call, so only the time can hold it back: 100 s were stepped through, but 60 of
    // them paused, and 40 count. The 51 s that follow make 91 and let the request through.
    ad.TryLoad(90, 3);
    EXPECT_TRUE(ads.adverts.empty());
    advance(51);
    ad.TryLoad(90, 3);
    EXPECT_EQ(ads.adverts.size(), 1u);
}

// Puts the fake behind the facade singleton, which the tests reach through Instance().
class GoogleAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Clear();
        eng::Platform::SetDevelopmentBuild(true);
        GoogleAds::Instance().SetProvider(&ads);
    }
    void TearDown() override {
        // The facade was handed a pointer to this fixture's fake and must let go of it before the
        // fake is destroyed.
        GoogleAds::Instance().SetProvider(nullptr);
        eng::Platform::SetDevelopmentBuild(false);
    }

    svc::FakeAds ads;
    eng::Service<GoogleAds> facadeOfTheContext;
};

TEST_F(GoogleAdsTest, InitializesOnceAndLogsTheStatus) {
    GoogleAds& facade = GoogleAds::Instance();
    facade.Initialize();
    // A second start must not reach the SDK again, so one request is counted.
    facade.Initialize();
    EXPECT_EQ(ads.initRequests, 1);
    ASSERT_NE(facade.interstitial, nullptr);
    facade.Poll();
    EXPECT_EQ(eng::Log::Lines(), std::vector<std::string>{"MobileAds: initStatus -> ready"});
}

TEST_F(GoogleAdsTest, AFailedStartStillCreatesTheInterstitial) {
    // Makes the SDK's start throw. The facade must absorb this and still end up initialized with
    // an interstitial, so that later calls have an object to work on.
    ads.initThrows = true;
    GoogleAds::Instance().Initialize();
    EXPECT_TRUE(GoogleAds::Instance().isInitilized);
    EXPECT_NE(GoogleAds::Instance().interstitial, nullptr);
}

TEST_F(GoogleAdsTest, ShowLoadedInterstitialEndsTheCallbackWithoutAnAdvert) {
    int closed = 0;
    // There is no interstitial yet, but the callback runs all the same, since the caller's next
    // step may depend on it.
    GoogleAds::Instance().ShowLoadedInterstitial([&] { ++closed; });  // before Initialize
    GoogleAds::Instance().Initialize();
    GoogleAds::Instance().ShowLoadedInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(ads.adverts.empty());
}

TEST_F(GoogleAdsTest, TheNullProviderNeverLoads) {
    GoogleAds& facade = GoogleAds::Instance();
    facade.SetProvider(nullptr);
    facade.Initialize();
    // With an interval of 0 the time is no obstacle. The advert stays unloaded, and showing it
    // ends the callback at once.
    facade.interstitial->TryLoad(0, 1, 0);
    facade.Poll();
    EXPECT_FALSE(facade.interstitial->isLoaded);
    int closed = 0;
    facade.ShowLoadedInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
}

}  // namespace
