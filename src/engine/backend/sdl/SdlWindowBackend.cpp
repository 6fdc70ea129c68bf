#include "engine/backend/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlFontRasterizer.h"
#include "engine/backend/sdl/SdlInput.h"

namespace eng {
namespace {
constexpr int kLogicalWidth = 1080;
constexpr int kLogicalHeight = 1920;

// The files of the data folder where the window's place is remembered, and
// one a player may drop there to teach SDL more controllers.
constexpr const char* kWindowStateFile = "window.json";
constexpr const char* kControllerMappings = "gamecontrollerdb.txt";
}  // namespace

SdlWindowBackend::SdlWindowBackend(int width, int height, const std::string& title, const std::string& appId)
    : place_(Platform::DataDir().empty() ? std::string() : Platform::DataDir() + kWindowStateFile) {
    UseSdlFonts();
    if (!appId.empty()) {
        SDL_SetHint("SDL_VIDEO_X11_WMCLASS", appId.c_str());
        SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str());
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    const WindowState place = place_.Initial(width, height);
    window_ = SDL_CreateWindow(title.c_str(), place.rect.x, place.rect.y, place.rect.w, place.rect.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    // After the renderer, which may have made the window anew.
    place_.Settle(window_);
    if (place.fullscreen) ToggleFullscreen();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "unknown";
    Log::Info("Renderer: " + rendererName_);
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    draw_ = std::make_unique<SdlDraw>(renderer_);
    const std::string mappings = Platform::DataDir() + kControllerMappings;
    if (SDL_RWops* file = SDL_RWFromFile(mappings.c_str(), "rb")) {
        const int added = SDL_GameControllerAddMappingsFromRW(file, 1);
        if (added < 0) Log::Info("Cannot read the controller mappings in " + mappings + ": " + SDL_GetError());
        else Log::Info("Controller mappings read from " + mappings + ": " + std::to_string(added));
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

SdlWindowBackend::~SdlWindowBackend() {
    if (window_) place_.Save(window_, fullscreen_);
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    draw_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlWindowBackend::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers_.contains(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    controllers_[id] = pad;
    Log::Info(std::string("Controller connected: ") + SDL_GameControllerName(pad));
}

void SdlWindowBackend::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT: ev.type = InputEvent::Type::Quit; out.push_back(ev); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch arrives as a finger event; its synthesized mouse twin is dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
            ev.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            out.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.type = InputEvent::Type::MouseMove;
            ev.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            out.push_back(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ev.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                      : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                               : InputEvent::Type::TouchMove;
            ev.fingerId = static_cast<int>(e.tfinger.fingerId);
            // The renderer maps finger coordinates into the letterboxed logical area.
            ev.position = {e.tfinger.x * kLogicalWidth, e.tfinger.y * kLogicalHeight};
            out.push_back(ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            ev.key = KeyFromSdl(e.key.keysym.scancode, e.key.keysym.sym);
            if (ev.key == Key::Unknown) break;
            if (ev.key == Key::F11 && e.type == SDL_KEYDOWN) ToggleFullscreen();
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            sticks_[e.cdevice.which].Release(out);
            sticks_.erase(e.cdevice.which);
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                Log::Info("Controller disconnected");
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
            auto it = controllers_.find(e.caxis.which);
            if (it == controllers_.end()) break;
            const auto axis = [pad = it->second](SDL_GameControllerAxis a) {
                return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.f, -1.f, 1.f);
            };
            sticks_[e.caxis.which].Update(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY), out);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!PadFromSdl(e.cbutton.button, ev.pad)) break;
            sticks_[e.cbutton.which].SetButton(ev.pad, e.type == SDL_CONTROLLERBUTTONDOWN, out);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                place_.Note(window_, fullscreen_);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                ev.type = InputEvent::Type::FocusLost;
                out.push_back(ev);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                ev.type = InputEvent::Type::FocusGained;
                out.push_back(ev);
            }
            break;
        default: break;
        }
    }
}

void SdlWindowBackend::Present(Engine& engine) {
    draw_->Render(engine);
    SDL_RenderPresent(renderer_);
}

bool SdlWindowBackend::Screenshot(Engine& engine, const std::string& path) {
    draw_->Render(engine);
    return SaveScreenshotPng(renderer_, path);
}

void SdlWindowBackend::ToggleFullscreen() {
    place_.Note(window_, fullscreen_);
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindowBackend::SetIcon(const std::vector<unsigned char>& rgba, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace eng
