#pragma once
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

class Engine;

// What the app needs of a place to run: events in, frames out, screenshots.
// The window backend draws the frames that differ from the last one shown;
// the headless one draws only when a screenshot is asked for. Both can draw
// with the same CPU renderer, so they give the same picture.
class Backend {
public:
    virtual ~Backend() = default;
    // Appends this frame's events (window, keyboard, pointer, controller).
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Draws the engine's current frame and shows it (a window: when it changed).
    virtual void Present(Engine& engine) = 0;
    // Draws the current frame into a PNG file; false with a logged reason on failure.
    virtual bool Screenshot(Engine& engine, const std::string& path) = 0;
    [[nodiscard]] virtual bool IsHeadless() const = 0;
    virtual void ToggleFullscreen() {}
    // Whether the picture fills the screen; a headless run only keeps the flag.
    [[nodiscard]] virtual bool IsFullscreen() const { return false; }
    // Called after Present: a window paces its loop here; headless runs go on at once.
    virtual void WaitForNextFrame() {}
};

}  // namespace eng
