#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/AdInterstitial.h"

namespace svc {

// The advertising SDK as the game sees it. Results and advert events are
// handed over from Poll, which the app calls once per frame on the main
// thread. A request the provider cannot even start throws std::runtime_error.
class Ads {
public:
    virtual ~Ads() = default;

    // Starts the SDK; done receives a description of the start-up status.
    virtual void Initialize(std::function<void(std::string_view status)> done) = 0;
    [[nodiscard]] virtual std::unique_ptr<AdInterstitial> CreateInterstitial(std::string_view unitId) = 0;
    // Devices that receive test adverts only.
    virtual void SetTestDeviceIds(std::vector<std::string> deviceIds) = 0;
    virtual void Poll() = 0;
};

}  // namespace svc
