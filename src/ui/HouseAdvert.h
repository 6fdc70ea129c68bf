#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Canvas.h"

namespace eng {
class Engine;
}

// The full-screen advert for the maker's other games, drawn by the game: a
// canvas above everything, the scene fade included, whose backdrop takes
// every tap. The close button `buttonAdClose` appears after CLOSE_DELAY real
// seconds; from then on Escape (a controller's B) closes it too. While it
// shows, the game is held (Engine::HoldGame): game time stands still and the
// game reads no presses; closing gives back whatever time scale the game has
// set by then. The advert is a root kept across scene loads, so a level that
// reloads beneath it (restart) leaves it in place.
class HouseAdvert : public eng::Behaviour<HouseAdvert> {
public:
    static constexpr float CLOSE_DELAY = 1.f;
    static constexpr int SORTING_ORDER = eng::Canvas::OVER_FADE_ORDER + 10;

    // Builds the advert's objects under a kept root and returns the advert
    // component on that root; set by the scenes, which own the look.
    using Layout = std::function<HouseAdvert*(eng::Engine&)>;
    static void SetLayout(Layout layout) { layout_ = std::move(layout); }

    // Shows the advert; onClosed runs once, after it is gone. While one
    // shows, a second request waits for the same close. With no layout set,
    // onClosed runs at once.
    static void Open(eng::Engine& engine, std::function<void()> onClosed);
    [[nodiscard]] static HouseAdvert* Showing(const eng::Engine& engine);

    // Closes the advert once the close button is offered; does nothing before.
    void Close();
    [[nodiscard]] bool CanClose() const { return shownFor_ >= CLOSE_DELAY; }

    eng::Ref<eng::Node> closeButton;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static inline Layout layout_;
    std::function<void()> onClosed_;
    float shownFor_ = 0.f;
    bool closed_ = false;
};
