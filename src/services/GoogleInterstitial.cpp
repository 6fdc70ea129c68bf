/*
 * Takes one advert at a time through request, load, show and release. TryLoad limits requests by
 * game time and by number of calls, Request makes the advert and ties its events to the state
 * flags, and ShowLoaded holds the caller's callback until the end. Closing, leaving the
 * application and a failed show all go through TryDestroy, which clears the flags and ends the
 * waiting callback.
 */
#include "services/GoogleInterstitial.h"

#include <string>
#include <string_view>

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/ServiceCall.h"

namespace {
// The advert lines belong to development builds only.
void AdLog(std::string_view line) {
    if (eng::Platform::IsDevelopmentBuild()) eng::Log::Info(line);
}
}  // namespace

void GoogleInterstitial::TryLoad(float minInterval, int calls) {
    TryLoad(minInterval, calls, eng::Engine::HasCurrent() ? eng::Engine::Current().clock().time : 0.0);
}

void GoogleInterstitial::TryLoad(float minInterval, int calls, double gameTime) {
    if (isLoaded || isShowed) return;
    if (minInterval != minIntervalSec) {
        minIntervalSec = minInterval;
        // A new interval starts its wait now. With limits 60 and 3 first passed at time 100, calls
        // at 130 and 165 bring the count to 3 and the wait to 65, so the third call requests.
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
        // Both limits restart before the request, so one that fails also waits out the full
        // interval and count.
        intervalCounter = gameTime;
        callsCounter = 0;
        Request();
    }
}

void GoogleInterstitial::Request() {
    TryDestroy();
    const bool development = eng::Platform::IsDevelopmentBuild();
    std::unique_ptr<svc::AdInterstitial> made;
    const auto failure = svc::TryStart([&] {
        made = ads_.CreateInterstitial(development ? BuildSettings::AD_UNIT_TEST : BuildSettings::AD_UNIT_INTERSTITIAL);
    });
    // Like a failed load: nothing to show, and the next request tries again.
    if (failure || !made) {
        AdLog("Interstitial: " + failure.value_or("no advert object"));
        return;
    }
    interstitial = std::move(made);
    destroyed_ = false;
    ++requests_;
    interstitial->handlers.onAdLoaded = [this] { isLoaded = true; };
    interstitial->handlers.onAdFailedToLoad = [](std::string_view) {};
    interstitial->handlers.onAdOpening = [this] { isShowed = true; };
    interstitial->handlers.onAdClosed = [this] { TryDestroy(); };
    interstitial->handlers.onAdLeavingApplication = [this] { TryDestroy(); };
    if (development) ads_.SetTestDeviceIds({BuildSettings::AD_TEST_DEVICE});
    AdLog("Interstitial: LoadAd()");
    if (const auto failed = svc::TryStart([this] { interstitial->LoadAd(svc::AdRequest{}); }))
        AdLog("Interstitial: " + *failed);
}

void GoogleInterstitial::ShowLoaded(std::function<void()> closed) {
    if (isShowed) return;
    onClosed = std::move(closed);
    if (!interstitial || !interstitial->IsLoaded()) {
        TryOnClosed();
        return;
    }
    AdLog("Interstitial: Show()");
    ++shows_;
    // An advert that cannot show is gone: TryDestroy ends onClosed.
    if (const auto failed = svc::TryStart([this] { interstitial->Show(); })) {
        AdLog("Interstitial: " + *failed);
        TryDestroy();
    }
}

void GoogleInterstitial::TryDestroy() {
    if (interstitial) interstitial->Destroy();
    // The object is only marked, not freed: this also runs inside the advert's own handlers, and
    // freeing it there would destroy the handler being executed.
    destroyed_ = true;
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
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    onClosed = nullptr;
    closed();
}
