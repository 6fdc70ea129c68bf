/*
 * Forwards advert calls to the provider that is set, or to a shared null provider, so callers need
 * no null check. Initialize starts the provider and builds the interstitial on it; until then a
 * show request just ends its callback. Changing the provider clears both, so Initialize must run
 * again.
 */
#include "services/GoogleAds.h"

#include <stdexcept>
#include <string>

#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/NullAds.h"
#include "services/ServiceCall.h"

namespace {
svc::NullAds& NullProvider() {
    static svc::NullAds provider;
    return provider;
}
}  // namespace

GoogleAds& GoogleAds::Instance() {
    GoogleAds* ads = eng::Installed<GoogleAds>::Current();
    if (!ads) throw std::logic_error("GoogleAds: no advert facade is installed");
    return *ads;
}

svc::Ads& GoogleAds::Provider() { return provider_ ? *provider_ : NullProvider(); }

void GoogleAds::SetProvider(svc::Ads* provider) {
    // The interstitial keeps a reference to the provider it was built with, so it goes first.
    interstitial.reset();
    isInitilized = false;
    provider_ = provider;
}

void GoogleAds::Initialize() {
    if (isInitilized) return;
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
        onClosed();
    }
}
