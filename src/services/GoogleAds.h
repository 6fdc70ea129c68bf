#pragma once
#include <functional>
#include <memory>

#include "services/GoogleInterstitial.h"
#include "services/Ads.h"

// The advertising facade the game uses. Main thread only; the SDK's results
// arrive from Poll, which the app calls once per frame.
class GoogleAds {
public:
    // The facade of the app's context; std::logic_error when there is none.
    [[nodiscard]] static GoogleAds& Instance();

    // Once per app run: starts the SDK and creates the interstitial.
    void Initialize();
    // ShowLoaded of the interstitial; before Initialize, ends onClosed at once.
    void ShowLoadedInterstitial(std::function<void()> onClosed);

    // The provider behind the facade; nullptr restores the null provider
    // (adverts never load). Setting one drops the interstitial and the
    // initialised state, so the new provider starts afresh.
    void SetProvider(svc::Ads* provider);
    [[nodiscard]] svc::Ads& Provider();
    void Poll() { Provider().Poll(); }

    bool isInitilized = false;
    std::unique_ptr<GoogleInterstitial> interstitial;

private:
    svc::Ads* provider_ = nullptr;
};
