#pragma once
#include <functional>
#include <memory>

#include "services/Ads.h"

// The one interstitial advert of the game: requested rarely (after enough
// game time and enough chances), shown when loaded, dropped when closed.
// Main thread only; the advert's events arrive through the provider's Poll.
class GoogleInterstitial {
public:
    explicit GoogleInterstitial(svc::Ads& ads) : ads_(ads) {}
    GoogleInterstitial(const GoogleInterstitial&) = delete;
    GoogleInterstitial& operator=(const GoogleInterstitial&) = delete;

    // Counts a chance to request an advert at the engine's game time, and
    // requests one when both limits are met. Nothing is counted while an
    // advert is loaded or on screen.
    void TryLoad(float minIntervalSec, int minCalls);
    void TryLoad(float minIntervalSec, int minCalls, double gameTime);
    // Shows the loaded advert; without one, ends onClosed at once. Does
    // nothing (and drops onClosed) while an advert is on screen.
    void ShowLoaded(std::function<void()> onClosed);
    void TryDestroy();
    void TryOnClosed();

    bool isLoaded = false;
    bool isShowed = false;
    // Kept after it is destroyed, until the next request replaces it.
    std::unique_ptr<svc::AdInterstitial> interstitial;
    float minIntervalSec = 0.f;
    double intervalCounter = 0.0;  // game time of the last request
    int minCalls = 0;
    int callsCounter = 0;
    std::function<void()> onClosed;

    // An advert requested and neither loaded, shown nor destroyed yet.
    [[nodiscard]] bool IsRequested() const { return interstitial && !destroyed_ && !isLoaded && !isShowed; }
    [[nodiscard]] int RequestCount() const { return requests_; }
    [[nodiscard]] int ShowCount() const { return shows_; }

private:
    void Request();

    svc::Ads& ads_;
    bool destroyed_ = false;  // the held advert was released (closed, left, failed to show)
    int requests_ = 0;
    int shows_ = 0;
};
