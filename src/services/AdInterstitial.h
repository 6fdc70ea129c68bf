#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

// A request for an advert; the game always sends the default one.
struct AdRequest {
    std::vector<std::string> keywords;
};

// One interstitial advert of the advertising SDK, made for one unit. Its
// events reach the handlers from the provider's Poll on the main thread. A
// provider calls a copy of the handler, so a handler may destroy or replace
// the advert it belongs to. Destroying the object drops its pending events.
class AdInterstitial {
public:
    struct Handlers {
        std::function<void()> onAdLoaded;
        std::function<void(std::string_view message)> onAdFailedToLoad;
        std::function<void()> onAdOpening;
        std::function<void()> onAdClosed;
        std::function<void()> onAdLeavingApplication;
    };

    virtual ~AdInterstitial() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Releases the advert; afterwards it is not loaded and sends no events.
    virtual void Destroy() = 0;

    Handlers handlers;
};

// The events of an advert, as a provider hands them to its handlers.
enum class AdEvent { Loaded, FailedToLoad, Opening, Closed, LeavingApplication };

// Calls the handler of `event`, if one is set. Pass a copy of the advert's
// handlers: the handler may destroy or replace the advert it belongs to.
void SendAdEvent(const AdInterstitial::Handlers& handlers, AdEvent event);

}  // namespace svc
