#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Button;
class Engine;
class Image;
class Node;
struct Sprite;
}  // namespace eng
class LanguagePopup;
class MoreGamesPopup;
class RateUsPopup;
class ControlsPopup;
class ResetProgressMessage;

namespace scenes {

// The pieces the main menu and the settings screen are built from. Positions
// are logical pixels from the anchor point of the parent's rectangle.
struct MenuParts {
    // Sorting orders of the screens' canvases, bottom to top. The backdrop is
    // a world sprite below them all; an ambient layer (drifting clouds) fits
    // between it and SCREEN_ORDER, as world sprites or a canvas below it.
    static constexpr int SCREEN_ORDER = 0;
    static constexpr int POPUP_ORDER = 10;
    static constexpr int OVERLAY_ORDER = 20;
    static constexpr int MESSAGE_ORDER = 30;
    static constexpr int LOADING_ORDER = 40;

    // The painted backdrop, the drifting clouds and the screen's canvas over them.
    static eng::Node* BuildScreen(eng::Engine& engine, const std::string& canvasName);
    // A wide rounded button with an icon at its left and, when captionKey is
    // set, a caption in the current language.
    static eng::Button* PillButton(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                                   eng::Vec2 size, eng::Color face, const eng::Sprite& icon,
                                   const std::string& captionKey = "", int fontSize = 76);
    // A popup canvas with its shade, hidden.
    static eng::Node* BuildPopupCanvas(eng::Engine& engine, eng::Image*& shade);
    static RateUsPopup* BuildRateUsPopup(eng::Node* popupCanvas, eng::Image* shade);
    static MoreGamesPopup* BuildMoreGamesPopup(eng::Node* popupCanvas, eng::Image* shade);
    // The fifteen buttons Btn_xx in the translator's order, with the marker.
    static LanguagePopup* BuildLanguagePopup(eng::Node* popupCanvas, eng::Image* shade);
    // The settings screen's controls popup (keys, volumes, full screen, less
    // motion, help), hidden.
    static ControlsPopup* BuildControlsPopup(eng::Node* popupCanvas, eng::Image* shade);
    // The overlay and the message on their own canvases; the message's
    // object is inactive until the reset control shows it.
    static ResetProgressMessage* BuildResetMessage(eng::Engine& engine);
    // Covers the screen while the first visit signs in and loads; inactive.
    static eng::Node* BuildLoadingScreen(eng::Engine& engine);
};

}  // namespace scenes
