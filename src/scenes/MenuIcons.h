#pragma once
#include "engine/render/Sprite.h"

namespace scenes {

// The icons of the menu, the settings and their popups, drawn like Icons:
// white shapes on clear, 128 pixels, to be tinted. Back, check and cross are
// the service screens' own (ServiceIcons), so every screen shows the same.
struct MenuIcons {
    [[nodiscard]] static const eng::Sprite& Gear();
    [[nodiscard]] static const eng::Sprite& Grid();    // more games
    [[nodiscard]] static const eng::Sprite& Star();    // rate us
    [[nodiscard]] static const eng::Sprite& Podium();  // leaderboard
    [[nodiscard]] static const eng::Sprite& Medal();   // achievements
    [[nodiscard]] static const eng::Sprite& Globe();
    [[nodiscard]] static const eng::Sprite& Shield();    // privacy
    [[nodiscard]] static const eng::Sprite& People();    // social page
    [[nodiscard]] static const eng::Sprite& Envelope();  // mail
    [[nodiscard]] static const eng::Sprite& Bin();       // reset progress
    [[nodiscard]] static const eng::Sprite& Warning();
    [[nodiscard]] static const eng::Sprite& Gamepad();  // the controls
    // Eight dots fading round a circle, to be turned.
    [[nodiscard]] static const eng::Sprite& Spinner();
};

}  // namespace scenes
