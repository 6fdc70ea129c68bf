/*
 * Answers start-up with a fixed status at the next Poll and hands out adverts that ignore every
 * call, so a game that waits for IsLoaded never shows one and no advert event is sent.
 */
#include "services/NullAds.h"

namespace svc {
namespace {
class NeverLoadedInterstitial final : public AdInterstitial {
public:
    void LoadAd(const AdRequest&) override {}
    [[nodiscard]] bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
};
}  // namespace

void NullAds::Initialize(std::function<void(std::string_view status)> done) {
    results_.Post([done = std::move(done)] {
        if (done) done("no advertising provider");
    });
}

std::unique_ptr<AdInterstitial> NullAds::CreateInterstitial(std::string_view) {
    return std::make_unique<NeverLoadedInterstitial>();
}

}  // namespace svc
