#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/Ads.h"
#include "services/ResultQueue.h"

namespace svc {

// A scriptable advertising provider for tests. Every advert made is kept in
// `adverts` (also after the game dropped it); a test drives one with the
// Finish/Fail/Open/Close/Leave calls, whose events arrive at the next Poll.
class FakeAds final : public Ads {
public:
    struct Advert {
        int number = 0;  // 0 for the first advert made
        std::string unitId;
        int loadRequests = 0;
        int shows = 0;
        bool loaded = false;
        bool destroyed = false;
        bool alive = true;  // the game still holds the object
    };

    // --- script ---
    std::string initStatus = "ready";
    bool initThrows = false;
    bool loadAtOnce = false;  // every LoadAd queues a loaded event
    bool openOnShow = false;  // every Show queues an opening event

    // --- record ---
    int initRequests = 0;
    std::vector<std::string> testDeviceIds;
    std::vector<Advert> adverts;

    void Initialize(std::function<void(std::string_view status)> done) override;
    [[nodiscard]] std::unique_ptr<AdInterstitial> CreateInterstitial(std::string_view unitId) override;
    void SetTestDeviceIds(std::vector<std::string> deviceIds) override { testDeviceIds = std::move(deviceIds); }
    void Poll() override { results_.Deliver(); }

    // Events of advert `number` (default: the last one made).
    void FinishLoading(int number = -1);
    void FailLoading(int number = -1);
    void Open(int number = -1);
    void Close(int number = -1);
    void LeaveApplication(int number = -1);

    [[nodiscard]] const Advert& Last() const { return adverts.back(); }

private:
    class Interstitial;

    void Queue(int number, AdEvent event);
    void Apply(int number, AdEvent event);

    std::vector<Interstitial*> objects_;  // by advert number; nullptr once dropped
    ResultQueue results_;
};

}  // namespace svc
