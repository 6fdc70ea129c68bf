#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/StickAsDpad.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlWindowPlace.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;

namespace eng {

class SdlDraw;
class SdlSoftSurface;

// Which renderer draws the window: the GPU through SDL's accelerated
// renderer, our own CPU renderer into the window's surface, or `Auto`: the
// GPU unless it is a software GL (then the CPU renderer is the cheaper one).
enum class RendererChoice { Auto, Gpu, Cpu };
// "gpu", "cpu"; anything else is Auto.
[[nodiscard]] RendererChoice RendererChoiceFromName(const std::string& name);

// A resizable, high-DPI aware window that letterboxes the 1080 x 1920 logical
// screen. Mouse, touch (never doubled as mouse), keyboard and game
// controllers (hot-plugged; the left stick acts as the d-pad; extra mappings
// from the data folder's gamecontrollerdb.txt) become InputEvents. W A S D,
// by their place on the keyboard, are the arrow keys.
//
// The first window is as large as fits the display's usable area with its
// frame, up to width x height, centred; later starts put back the size, place
// and fullscreen state kept in the data folder's window.json, moved and shrunk
// as far as needed to be fully visible (see SdlWindowPlace). `appId` names the window to the desktop (X11 class, Wayland app
// id), so it matches the desktop entry of that name.
class SdlWindowBackend final : public Backend {
public:
    SdlWindowBackend(int width, int height, const std::string& title, const std::string& appId = {},
                     RendererChoice choice = RendererChoice::Auto);
    ~SdlWindowBackend() override;

    void PollEvents(std::vector<InputEvent>& out) override;
    void Present(Engine& engine) override;
    bool Screenshot(Engine& engine, const std::string& path) override;
    [[nodiscard]] bool IsHeadless() const override { return false; }
    void ToggleFullscreen() override;
    void AllowScreenSaver(bool allowed) override;
    [[nodiscard]] bool IsFullscreen() const override { return fullscreen_; }
    // Waits for the next frame: until the next event or the frame's time, or
    // longer (still waking for events, and for timers at a slower pace) once
    // the picture has been at rest for a while; at the scene's ambient rate
    // once no event has come for a while.
    void WaitForNextFrame() override;
    void SetIcon(const std::vector<unsigned char>& rgba, int width, int height) override;
    void TakeAppEvents(std::vector<AppEvent>& out) override;

    [[nodiscard]] const std::string& RendererName() const { return rendererName_; }

private:
    std::vector<AppEvent> appEvents_;  // since the last TakeAppEvents
    void OpenController(int deviceIndex);
    [[nodiscard]] Vec2 ToLogical(Vec2 window) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDraw> draw_;
    std::unique_ptr<SdlSoftSurface> soft_;
    bool changed_ = true;
    bool redrawWhole_ = false;
    unsigned long long frameStart_ = 0;
    unsigned long long lastChange_ = 0;
    unsigned long long lastEvent_ = 0;
    unsigned long long ambientMs_ = 0;  // the scene's ambient step, 0: every frame
    double sceneLoadTime_ = -1.0;
    std::string sceneName_;
    std::unordered_map<int, _SDL_GameController*> controllers_;  // by joystick instance id
    std::unordered_map<int, StickAsDpad> sticks_;                 // their sticks and d-pads, by the same id
    SdlWindowPlace place_;
    std::string rendererName_;
    bool screenSaverAllowed_ = false;  // SDL turns it off with the first window
    bool fullscreen_ = false;
};

}  // namespace eng
