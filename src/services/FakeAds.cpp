/*
 * Plays the advertising provider from a script: each advert is an Interstitial object paired with
 * an Advert record that outlives it. Events, whether sent by a test or by LoadAd and Show, pass
 * through Queue into results_, and Poll runs Apply, which updates the record and calls the
 * handlers. The objects refer back to their FakeAds, so it has to outlive them.
 */
#include "services/FakeAds.h"

#include <stdexcept>

namespace svc {

class FakeAds::Interstitial final : public AdInterstitial {
public:
    Interstitial(FakeAds& owner, int number) : owner_(owner), number_(number) {}
    // Clearing the slot makes Apply drop events still queued for this advert; the record stays for
    // the test to inspect.
    ~Interstitial() override {
        owner_.objects_[static_cast<std::size_t>(number_)] = nullptr;
        Record().alive = false;
    }

    // A request after Destroy is still counted but queues no event.
    void LoadAd(const AdRequest&) override {
        ++Record().loadRequests;
        if (owner_.loadAtOnce && !Record().destroyed) owner_.Queue(number_, AdEvent::Loaded);
    }
    [[nodiscard]] bool IsLoaded() const override {
        const Advert& a = owner_.adverts[static_cast<std::size_t>(number_)];
        return a.loaded && !a.destroyed;
    }
    void Show() override {
        ++Record().shows;
        if (owner_.openOnShow && IsLoaded()) owner_.Queue(number_, AdEvent::Opening);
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
    // The status is copied now, so changing initStatus before Poll does not alter this answer.
    results_.Post([status = initStatus, done = std::move(done)] {
        if (done) done(status);
    });
}

std::unique_ptr<AdInterstitial> FakeAds::CreateInterstitial(std::string_view unitId) {
    // The number indexes both adverts and objects_, so the two must grow together and never lose
    // an entry.
    const int number = static_cast<int>(adverts.size());
    adverts.push_back(Advert{number, std::string(unitId)});
    auto object = std::make_unique<Interstitial>(*this, number);
    objects_.push_back(object.get());
    return object;
}

void FakeAds::FinishLoading(int number) { Queue(number, AdEvent::Loaded); }
void FakeAds::FailLoading(int number) { Queue(number, AdEvent::FailedToLoad); }
void FakeAds::Open(int number) { Queue(number, AdEvent::Opening); }
void FakeAds::Close(int number) { Queue(number, AdEvent::Closed); }
void FakeAds::LeaveApplication(int number) { Queue(number, AdEvent::LeavingApplication); }

void FakeAds::Queue(int number, AdEvent event) {
    // A negative number picks the newest advert; with none made it stays -1 and throws.
    if (number < 0) number = static_cast<int>(adverts.size()) - 1;
    if (number < 0 || number >= static_cast<int>(adverts.size())) throw std::out_of_range("no such advert");
    results_.Post([this, number, event] { Apply(number, event); });
}

void FakeAds::Apply(int number, AdEvent event) {
    Interstitial* object = objects_[static_cast<std::size_t>(number)];
    // A handler that creates an advert can reallocate adverts, so this reference must not be used
    // after SendAdEvent.
    Advert& advert = adverts[static_cast<std::size_t>(number)];
    if (object == nullptr || advert.destroyed) return;  // a dropped advert sends nothing
    // Handlers are copied first: one may destroy or replace this advert.
    const AdInterstitial::Handlers h = object->handlers;
    // Set before the handler runs, so that IsLoaded is already true inside onAdLoaded.
    if (event == AdEvent::Loaded) advert.loaded = true;
    SendAdEvent(h, event);
}

}  // namespace svc
