#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"


// What every popup shares: it rests hidden just above the top edge of its
// canvas, drops in to its resting place over a dark shade, and leaves the
// same way. The motion runs on real time, so it works while the game is
// paused. A new Show or Hide takes over from the one still running, from
// wherever the popup and the shade are.
//
// Derive a popup from PopupBehaviour<YourPopup>, which supplies the copy that
// cloning needs.
class Popup : public eng::Component {
public:
    static constexpr float SHOW_DELAY = 0.1f;
    static constexpr float SHOW_DURATION = 0.4f;
    static constexpr float SHADE_SHOW_DURATION = 0.3f;
    static constexpr float HIDE_DURATION = 0.2f;
    static constexpr float SHADE_ALPHA = 0.4f;

    // The full-screen canvas object whose top edge the popup hides behind.
    eng::Ref<eng::Node> canvas;
    // Dims what lies behind the popup; only its opacity is animated.
    eng::Ref<eng::Image> shadeScreen;

    // The resting local position, and the hidden one just above the top edge.
    eng::Vec2 popupOrigin;
    eng::Vec2 popupTopPosition;

    // Slides up out of sight and fades the shade out; when the shade is
    // clear, OnHidden hides the objects.
    void Hide();
    [[nodiscard]] bool IsShown() const;

protected:
    Popup() = default;
    Popup(const Popup& other);

    // Records the resting place and moves the popup out of sight. Runs once:
    // on the first frame, or at the first Show or Hide if that comes earlier,
    // so a popup shown at once still drops to where the scene put it.
    void Start() override;
    void Place();
    // Activates the popup's own object and slides it in.
    void ShowPopup();
    // Drops the popup to its resting place and fades the shade in.
    void SlideIn();
    virtual void OnHidden();
    // The interface click, through the game's sound player when there is one.
    static void PlayButtonSound();

private:
    bool placed_ = false;
};

template <class Derived>
class PopupBehaviour : public Popup {
private:
    [[nodiscard]] std::unique_ptr<eng::Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
