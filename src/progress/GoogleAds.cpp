/*
 * Keeps the game's one advert facade, which starts the provider once and owns the interstitial
 * built on it. Calls go to the provider last set, or to a shared null one when there is none.
 * Setting a provider undoes the start, so Initialize has to run again before an advert can show.
 */
#include "progress/GoogleAds.h"

#include <string>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "services/NullAds.h"
#include "services/ServiceCall.h"

namespace {
svc::NullAds& NullProvider() {
    static svc::NullAds provider;
    return provider;
}
}  // namespace

GoogleAds& GoogleAds::Instance() {
    static GoogleAds* instance = new GoogleAds();
    return *instance;
}

svc::Ads& GoogleAds::Provider() { return provider_ ? *provider_ : NullProvider(); }

void GoogleAds::SetProvider(svc::Ads* provider) {
    // The interstitial was built on the previous provider, so it goes before the pointer changes.
    interstitial.reset();
    isInitilized = false;
    provider_ = provider;
}

void GoogleAds::Initialize() {
    if (isInitilized) return;
    // Set before the start is tried, so a start that fails is not repeated by later calls.
    isInitilized = true;
    // Adverts are optional: a start that fails is ignored and the
    // interstitial is created anyway.
    (void)svc::TryStart([this] {
        Provider().Initialize([](std::string_view status) {
            if (eng::Platform::IsDevelopmentBuild()) eng::Log::Info("MobileAds: initStatus -> " + std::string(status));
        });
    });
    interstitial = std::make_unique<GoogleInterstitial>(Provider());
}

void GoogleAds::ShowLoadedInterstitial(std::function<void()> onClosed) {
    if (interstitial) {
        interstitial->ShowLoaded(std::move(onClosed));
    } else if (onClosed) {
        // With no interstitial the callback runs at once, so a caller waiting for it still goes
        // on.
        onClosed();
    }
}
