#include "services/FakeAds.h"

#include <stdexcept>

namespace svc {

class FakeAds::Interstitial final : public AdInterstitial {
public:
    Interstitial(FakeAds& owner, int number) : owner_(owner), number_(number) {}
    ~Interstitial() override {
        owner_.objects_[static_cast<std::size_t>(number_)] = nullptr;
        Record().alive = false;
    }

    void LoadAd(const AdRequest&) override {
        ++Record().loadRequests;
        if (owner_.loadAtOnce && !Record().destroyed) owner_.Queue(number_, Event::Loaded);
    }
    [[nodiscard]] bool IsLoaded() const override {
        const Advert& a = owner_.adverts[static_cast<std::size_t>(number_)];
        return a.loaded && !a.destroyed;
    }
    void Show() override {
        ++Record().shows;
        if (owner_.openOnShow && IsLoaded()) owner_.Queue(number_, Event::Opening);
    }
    void Destroy() override {
        Record().destroyed = true;
        Record().loaded = false;
    }

private:
    Advert& Record() { return owner_.adverts[static_cast<std::size_t>(number_)]; }

    FakeAds& owner_;
    int number_;
};

void FakeAds::Initialize(std::function<void(std::string_view status)> done) {
    ++initRequests;
    if (initThrows) throw std::runtime_error("advertising unavailable");
    results_.Post([status = initStatus, done = std::move(done)] {
        if (done) done(status);
    });
}

std::unique_ptr<AdInterstitial> FakeAds::CreateInterstitial(std::string_view unitId) {
    const int number = static_cast<int>(adverts.size());
    adverts.push_back(Advert{number, std::string(unitId)});
    auto object = std::make_unique<Interstitial>(*this, number);
    objects_.push_back(object.get());
    return object;
}

void FakeAds::FinishLoading(int number) { Queue(number, Event::Loaded); }
void FakeAds::FailLoading(int number) { Queue(number, Event::Failed); }
void FakeAds::Open(int number) { Queue(number, Event::Opening); }
void FakeAds::Close(int number) { Queue(number, Event::Closed); }
void FakeAds::LeaveApplication(int number) { Queue(number, Event::Leaving); }

void FakeAds::Queue(int number, Event event) {
    if (number < 0) number = static_cast<int>(adverts.size()) - 1;
    if (number < 0 || number >= static_cast<int>(adverts.size())) throw std::out_of_range("no such advert");
    results_.Post([this, number, event] { Apply(number, event); });
}

void FakeAds::Apply(int number, Event event) {
    Interstitial* object = objects_[static_cast<std::size_t>(number)];
    Advert& advert = adverts[static_cast<std::size_t>(number)];
    if (object == nullptr || advert.destroyed) return;  // a dropped advert sends nothing
    // Handlers are copied first: one may destroy or replace this advert.
    AdInterstitial::Handlers h = object->handlers;
    switch (event) {
        case Event::Loaded:
            advert.loaded = true;
            if (h.onAdLoaded) h.onAdLoaded();
            break;
        case Event::Failed:
            if (h.onAdFailedToLoad) h.onAdFailedToLoad("no fill");
            break;
        case Event::Opening:
            if (h.onAdOpening) h.onAdOpening();
            break;
        case Event::Closed:
            if (h.onAdClosed) h.onAdClosed();
            break;
        case Event::Leaving:
            if (h.onAdLeavingApplication) h.onAdLeavingApplication();
            break;
    }
}

}  // namespace svc
