#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/Ads.h"
#include "services/ResultQueue.h"
#include "services/ServiceScreens.h"
#include "services/ServicesBehaviour.h"

namespace svc {

// The advertising provider of the desktop: a requested advert is the
// maker's house advert, which loads after the behaviour's delay, fails to load,
// or never answers. Showing it asks the installed presenter to draw it;
// with none installed it opens and closes at once. Events reach the
// handlers from Poll, on the main thread.
class LocalAds final : public Ads {
public:
    LocalAds(ServicesBehaviour behaviour, std::function<double()> clock);
    ~LocalAds() override;

    void SetScreens(ServiceScreens* screens) { screens_ = screens; }

    void Initialize(std::function<void(std::string_view status)> done) override;
    [[nodiscard]] std::unique_ptr<AdInterstitial> CreateInterstitial(std::string_view unitId) override;
    void SetTestDeviceIds(std::vector<std::string> deviceIds) override { testDeviceIds_ = std::move(deviceIds); }
    void Poll() override;

private:
    class Interstitial;

    void At(double due, int advert, AdEvent event);
    void Send(int advert, AdEvent event);
    void Show(int advert);
    [[nodiscard]] double Now() const { return clock_ ? clock_() : 0.0; }

    ServicesBehaviour behaviour_;
    std::function<double()> clock_;
    ServiceScreens* screens_ = nullptr;
    std::vector<std::string> testDeviceIds_;
    std::map<int, Interstitial*> alive_;  // adverts the game still holds
    int nextAdvert_ = 0;
    struct Timed {
        double due;
        int advert;
        AdEvent event;
    };
    std::vector<Timed> timed_;
    ResultQueue results_;
};

}  // namespace svc
