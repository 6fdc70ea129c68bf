#include "ui/HouseAdvert.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void HouseAdvert::Open(eng::Engine& engine, std::function<void()> onClosed) {
    if (HouseAdvert* shown = Showing(engine)) {
        shown->onClosed_ = [first = std::move(shown->onClosed_), second = std::move(onClosed)] {
            if (first) first();
            if (second) second();
        };
        return;
    }
    HouseAdvert* advert = layout_ ? layout_(engine) : nullptr;
    if (!advert) {
        if (onClosed) onClosed();
        return;
    }
    engine.KeepAcrossLoads(advert->node());
    advert->onClosed_ = std::move(onClosed);
    if (eng::Node* close = advert->closeButton.Get()) close->SetActive(false);
    // Held at once, so code that runs after the request in this same frame
    // (the pause that follows the advert) already finds game time stopped.
    engine.HoldGame(true);
    eng::Log::Info("HouseAdvert: shown");
}

HouseAdvert* HouseAdvert::Showing(const eng::Engine& engine) {
    std::vector<HouseAdvert*> adverts;
    engine.FindComponents(adverts);
    for (HouseAdvert* advert : adverts)
        if (!advert->closed_) return advert;
    return nullptr;
}

void HouseAdvert::Update() {
    eng::Engine& engine = node().engine();
    shownFor_ += engine.clock().unscaledDeltaTime;
    if (!CanClose()) return;
    if (eng::Node* close = closeButton.Get(); close && !close->ActiveSelf()) close->SetActive(true);
    const eng::Input& in = engine.RawInput();
    if (in.GetKeyDown(eng::Key::Escape) || in.GetPadDown(eng::PadButton::B)) Close();
}

void HouseAdvert::Close() {
    if (closed_ || !CanClose()) return;
    closed_ = true;
    node().engine().HoldGame(false);
    node().Destroy();
    eng::Log::Info("HouseAdvert: closed");
    if (auto done = std::move(onClosed_)) done();
}

void HouseAdvert::OnDestroy() {
    // Removed without a close (the app ends): never leave the game held.
    if (!closed_) node().engine().HoldGame(false);
    closed_ = true;
}
