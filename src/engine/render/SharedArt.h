#pragma once
#include <functional>
#include <string>

#include "engine/render/Sprite.h"

namespace eng {

// Procedural art made once per run and shared by every scene that shows it:
// the pictures belong to the current engine (its textures) and die with it.
// A key names one picture at one size (put every parameter that changes the
// pixels into it); the first call paints it with `paint`, every later call
// returns the same sprite, so reloading a scene paints and allocates nothing.
class SharedArt {
public:
    [[nodiscard]] static const Sprite& Get(const std::string& key, const std::function<Sprite()>& paint);
    // Big art shown still at one size (a backdrop, the well): as Get, but the
    // CPU renderer lets its pixels go while a copy at the size it is shown at
    // draws it, and they are painted again by `paint` when next read (a new
    // output size). So `paint` creates one texture and paints it the same
    // way every time, and holds its own copy of whatever it reads.
    [[nodiscard]] static const Sprite& Still(const std::string& key, const std::function<Sprite()>& paint);
    // Pictures made so far.
    [[nodiscard]] static std::size_t Count();
    // Output pixels per logical pixel for big art that may be painted at the
    // size it is shown at instead of the logical 1080 x 1920 screen's: 1
    // unless a backend whose output is smaller says otherwise before the
    // first scene (clamped to 0.25 .. 1). Art painted with it puts the scale
    // into its key.
    static void SetOutputScale(float scale);
    [[nodiscard]] static float OutputScale();
};

}  // namespace eng
