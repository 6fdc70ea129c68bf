#pragma once
#include <functional>
#include <string>

#include "engine/render/Sprite.h"

namespace eng {

// Procedural art made once per run and shared by every scene that shows it.
// A key names one picture at one size (put every parameter that changes the
// pixels into it); the first call paints it with `paint`, every later call
// returns the same sprite, so reloading a scene paints and allocates nothing.
class SharedArt {
public:
    [[nodiscard]] static const Sprite& Get(const std::string& key, const std::function<Sprite()>& paint);
    // Pictures made so far.
    [[nodiscard]] static std::size_t Count();
};

}  // namespace eng
