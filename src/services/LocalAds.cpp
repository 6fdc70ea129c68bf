/*
 * Plays the part of an advert network on a clock: a load request becomes a timed entry, Poll moves
 * the entries that are due into the result queue and delivers them, and Send passes each one to
 * the advert's handlers. Timed entries and queued results name an advert by number, not by
 * pointer, so one that is gone is simply not found. The adverts refer back to their owner, which
 * must outlive them.
 */
#include "services/LocalAds.h"

#include <algorithm>

namespace svc {

// Enters itself in the owner's map on construction and leaves it on destruction, so the map's raw
// pointers stay valid without owning anything.
class LocalAds::Interstitial final : public AdInterstitial {
public:
    Interstitial(LocalAds& owner, int number) : owner_(owner), number_(number) { owner_.alive_[number_] = this; }
    ~Interstitial() override { owner_.alive_.erase(number_); }

    void LoadAd(const AdRequest&) override {
        // One request per advert: a second LoadAd is ignored, even after a failed load, so a retry
        // needs a new advert.
        if (destroyed_ || requested_) return;
        requested_ = true;
        switch (owner_.behaviour_.ads) {
            case ServicesBehaviour::Advert::Ok: owner_.At(owner_.Now() + owner_.behaviour_.adsDelay, number_, AdEvent::Loaded); break;
            case ServicesBehaviour::Advert::Fail: owner_.At(owner_.Now() + owner_.behaviour_.adsDelay, number_, AdEvent::FailedToLoad); break;
            case ServicesBehaviour::Advert::None: break;
        }
    }
    [[nodiscard]] bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        // loaded_ stays true after showing; shown_ is what stops a second Show.
        if (IsLoaded() && !shown_) owner_.Show(number_);
    }
    void Destroy() override {
        destroyed_ = true;
        loaded_ = false;
    }

    bool requested_ = false;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;

private:
    LocalAds& owner_;
    int number_;
};

LocalAds::LocalAds(ServicesBehaviour behaviour, std::function<double()> clock) : behaviour_(behaviour), clock_(std::move(clock)) {}

LocalAds::~LocalAds() = default;

void LocalAds::Initialize(std::function<void(std::string_view status)> done) {
    results_.Post([done = std::move(done)] {
        if (done) done("house adverts ready");
    });
}

std::unique_ptr<AdInterstitial> LocalAds::CreateInterstitial(std::string_view) {
    return std::make_unique<Interstitial>(*this, nextAdvert_++);
}

void LocalAds::At(double due, int advert, AdEvent event) { timed_.push_back({due, advert, event}); }

void LocalAds::Poll() {
    const double now = Now();
    // Events come due in the order they were made.
    std::vector<Timed> due;
    std::erase_if(timed_, [&](const Timed& t) {
        if (t.due > now) return false;
        due.push_back(t);
        return true;
    });
    for (const Timed& t : due) results_.Post([this, t] { Send(t.advert, t.event); });
    results_.Deliver();
}

void LocalAds::Show(int advert) {
    alive_.at(advert)->shown_ = true;
    results_.Post([this, advert] { Send(advert, AdEvent::Opening); });
    if (!screens_) {
        // Opening was queued first, so one Poll delivers both in that order.
        results_.Post([this, advert] { Send(advert, AdEvent::Closed); });
        return;
    }
    screens_->ShowInterstitial([this, advert] { results_.Post([this, advert] { Send(advert, AdEvent::Closed); }); });
}

void LocalAds::Send(int advert, AdEvent event) {
    const auto it = alive_.find(advert);
    if (it == alive_.end() || it->second->destroyed_) return;  // a dropped advert sends nothing
    Interstitial& ad = *it->second;
    // Set before the handlers run, so that a handler of Loaded finds IsLoaded true and may call
    // Show.
    if (event == AdEvent::Loaded) ad.loaded_ = true;
    // A copy: a handler may destroy or replace the advert it belongs to.
    SendAdEvent(AdInterstitial::Handlers(ad.handlers), event);
}

}  // namespace svc
