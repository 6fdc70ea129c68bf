#pragma once
#include "services/Ads.h"
#include "services/ResultQueue.h"

namespace svc {

// The advertising provider used while no real one is wired: it starts, and
// its adverts never load.
class NullAds final : public Ads {
public:
    void Initialize(std::function<void(std::string_view status)> done) override;
    [[nodiscard]] std::unique_ptr<AdInterstitial> CreateInterstitial(std::string_view unitId) override;
    void SetTestDeviceIds(std::vector<std::string>) override {}
    void Poll() override { results_.Deliver(); }

private:
    ResultQueue results_;
};

}  // namespace svc
