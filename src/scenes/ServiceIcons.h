#pragma once
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace scenes {

// Pictures of the leaderboard, awards and advert screens, drawn by our own
// code once per run and shared (eng::SharedArt). The white ones are meant to
// be tinted; the others carry their colours.
struct ServiceIcons {
    [[nodiscard]] static const eng::Sprite& Trophy();  // gold
    [[nodiscard]] static const eng::Sprite& Lock();
    [[nodiscard]] static const eng::Sprite& Check();
    [[nodiscard]] static const eng::Sprite& Back();
    [[nodiscard]] static const eng::Sprite& Chevron(bool right);
    [[nodiscard]] static const eng::Sprite& Person();
    [[nodiscard]] static const eng::Sprite& Calendar();
    [[nodiscard]] static const eng::Sprite& Cross();
    // A medal with a star in the colour of a score tier (0 lowest).
    [[nodiscard]] static const eng::Sprite& Medal(int tier);
    // A small well whose bottom `rows` rows glow: rows cleared by one piece.
    [[nodiscard]] static const eng::Sprite& RowsCleared(int rows);
    // The advert's backdrop and its three pictures of the maker's games.
    [[nodiscard]] static const eng::Sprite& AdvertBackdrop();
    [[nodiscard]] static const eng::Sprite& AdvertGame(int index);
};

}  // namespace scenes
