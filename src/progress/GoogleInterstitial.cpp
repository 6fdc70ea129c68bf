/*
 * Requests an interstitial once enough time and enough calls have passed, shows it on demand and
 * then runs the caller's callback. The provider's handlers set the two state flags, and TryLoad
 * does nothing while either is set. Closing the advert or leaving the application ends in
 * TryDestroy, which clears both flags and so lets the counting go on.
 */
#include "progress/GoogleInterstitial.h"

#include <string_view>

#include "BuildSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {
// The advert lines belong to development builds only.
void AdLog(std::string_view line) {
    if (eng::Platform::IsDevelopmentBuild()) eng::Log::Info(line);
}
}  // namespace

void GoogleInterstitial::TryLoad(float minInterval, int calls) {
    TryLoad(minInterval, calls, eng::Engine::HasCurrent() ? eng::Engine::Current().clock().time : 0.0);
}

// Both conditions must hold in the same call. With minInterval 60 and calls 3, both new, calls at
// times 100, 120 and 150 bring the counter to 3 but only 50 seconds have passed; the call at 160
// meets the interval and makes the request.
void GoogleInterstitial::TryLoad(float minInterval, int calls, double gameTime) {
    if (isLoaded || isShowed) return;
    if (minInterval != minIntervalSec) {
        minIntervalSec = minInterval;
        // A changed interval is measured from now, not from the last request.
        intervalCounter = gameTime;
    }
    const bool intervalMet = gameTime - intervalCounter >= minIntervalSec;
    if (calls == minCalls) {
        ++callsCounter;
    } else {
        minCalls = calls;
        callsCounter = 1;
    }
    if (intervalMet && callsCounter >= minCalls) {
        intervalCounter = gameTime;
        callsCounter = 0;
        Request();
    }
}

void GoogleInterstitial::Request() {
    // Ends the previous advert before its handle is replaced; a callback still waiting is run
    // here.
    TryDestroy();
    const bool development = eng::Platform::IsDevelopmentBuild();
    interstitial = ads_.CreateInterstitial(development ? BuildSettings::AD_UNIT_TEST : BuildSettings::AD_UNIT_INTERSTITIAL);
    ++requests_;
    interstitial->handlers.onAdLoaded = [this] { isLoaded = true; };
    // A failed load leaves isLoaded false, so TryLoad can request again once the interval and the
    // count are met anew.
    interstitial->handlers.onAdFailedToLoad = [](std::string_view) {};
    interstitial->handlers.onAdOpening = [this] { isShowed = true; };
    interstitial->handlers.onAdClosed = [this] { TryDestroy(); };
    interstitial->handlers.onAdLeavingApplication = [this] { TryDestroy(); };
    if (development) ads_.SetTestDeviceIds({BuildSettings::AD_TEST_DEVICE});
    AdLog("Interstitial: LoadAd()");
    interstitial->LoadAd(svc::AdRequest{});
}

void GoogleInterstitial::ShowLoaded(std::function<void()> closed) {
    if (isShowed) return;
    onClosed = std::move(closed);
    // Nothing to show counts as closed: the callback runs before this method returns.
    if (!interstitial || !interstitial->IsLoaded()) {
        TryOnClosed();
        return;
    }
    AdLog("Interstitial: Show()");
    ++shows_;
    interstitial->Show();
}

void GoogleInterstitial::TryDestroy() {
    if (interstitial) interstitial->Destroy();
    // The flags are cleared before the callback runs, so it already sees the state without an
    // advert.
    isLoaded = false;
    isShowed = false;
    AdLog("Interstitial: TryDestroy()");
    TryOnClosed();
}

void GoogleInterstitial::TryOnClosed() {
    if (!onClosed) return;
    AdLog("Interstitial: onClosed()");
    // Cleared before the call, so a callback that shows again keeps its own.
    std::function<void()> closed = std::move(onClosed);
    onClosed = nullptr;
    closed();
}
