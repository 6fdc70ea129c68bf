#pragma once
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/PlatformHost.h"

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
    // Whether the system's screensaver may start: it may outside a running round.
    virtual void AllowScreenSaver(bool /*allowed*/) {}
    // Whether the picture fills the screen; a headless run only keeps the flag.
    [[nodiscard]] virtual bool IsFullscreen() const { return false; }
    // Called after Present: a window paces its loop here; headless runs go on at once.
    virtual void WaitForNextFrame() {}
    // The picture a window shows in the task bar; places without one ignore it.
    virtual void SetIcon(const std::vector<unsigned char>& /*rgba*/, int /*width*/, int /*height*/) {}
    // Draws the current frame for frame statistics: headless draws the image
    // it otherwise draws only for screenshots; a window presents as always.
    virtual void DrawForStats(Engine& engine) { Present(engine); }
    // Appends the app events that arrived with the last PollEvents (a phone's
    // or a desktop session's background and memory events).
    virtual void TakeAppEvents(std::vector<AppEvent>& /*out*/) {}
};

}  // namespace eng
