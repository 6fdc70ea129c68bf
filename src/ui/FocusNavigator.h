#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace eng {
class Button;
class Engine;
class Image;
}  // namespace eng
class DefaultButton;

// Keyboard and controller focus over a screen's buttons. The arrows or the
// d-pad move a visible ring to the nearest button in that direction (the
// first press puts it on the screen's default button); Return or A clicks the
// focused button, as a tap would; Escape or B clicks the first reachable
// button of cancelButtons (a popup's close, then the screen's back). Only
// buttons a tap can reach take the focus, so nothing under a shade or a
// popup does. A tap hides the ring; taps work as ever.
class FocusNavigator : public eng::Behaviour<FocusNavigator> {
public:
    // Sorting order of the ring's canvas: above every panel and popup.
    static constexpr int RING_SORTING_ORDER = 100;
    static constexpr float RING_MARGIN = 14.f;
    // A button that moved further than this since the last frame is still
    // sliding into place and takes no focus yet: keys pressed while a panel
    // arrives do nothing.
    static constexpr float SETTLED_STEP = 2.f;

    // When set and false, the navigator leaves the keys alone (the level
    // while a piece is steered).
    std::function<bool()> enabledWhen;
    // Whether Return and A click here; the level takes Return itself and
    // asks ActivateFocused.
    bool activateKeys = true;
    std::vector<std::string> cancelButtons{"buttonClose", "buttonResetCancel", "buttonBack"};
    // Buttons the ring never visits: a hidden control stays hidden.
    std::vector<std::string> unfocusable{"buttonSecret"};

    // A rounded frame of `colour` for a nine-sliced image: the focus ring, a
    // selection marker.
    [[nodiscard]] static eng::Sprite FrameSprite(eng::Color colour);

    // Clicks the focused button if the ring shows on one, else the screen's
    // default button. False when neither exists.
    static bool ActivateFocused(eng::Engine& engine);
    [[nodiscard]] eng::Button* Focused() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Move(int dx, int dy, const std::vector<eng::Button*>& reachable);
    void DropMoving(std::vector<eng::Button*>& buttons);
    // The first active, interactable default button, wherever it is.
    eng::Button* DefaultOnScreen();
    void PlaceRing();
    bool Cancel(const std::vector<eng::Button*>& reachable);

    eng::Ref<eng::Button> focused_;
    eng::Ref<eng::Node> ringCanvas_;
    eng::Ref<eng::Image> ring_;
    bool showing_ = false;
    // Scratch lists, filled afresh every frame; kept only to reuse their storage.
    std::vector<eng::Button*> reachable_;
    std::vector<DefaultButton*> defaults_;
    std::vector<std::pair<eng::NodeId, eng::Vec2>> centres_;
    std::vector<std::pair<eng::NodeId, eng::Vec2>> previous_;
};
