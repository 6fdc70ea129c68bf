#include "engine/backend/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/WindowPlacement.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlFontRasterizer.h"

namespace eng {
namespace {
constexpr int kLogicalWidth = 1080;
constexpr int kLogicalHeight = 1920;

std::string WindowStatePath() { return Platform::DataDir() + "window.json"; }

std::vector<WindowRect> UsableAreas() {
    std::vector<WindowRect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

Key KeyFromSdl(SDL_Keycode code) {
    switch (code) {
    case SDLK_LEFT:
    case SDLK_a: return Key::Left;
    case SDLK_RIGHT:
    case SDLK_d: return Key::Right;
    case SDLK_UP:
    case SDLK_w: return Key::Up;
    case SDLK_DOWN:
    case SDLK_s: return Key::Down;
    case SDLK_x: return Key::X;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_p: return Key::P;
    case SDLK_m: return Key::M;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    default: return Key::Unknown;
    }
}

bool PadFromSdl(Uint8 button, PadButton& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
    default: return false;
    }
}
}  // namespace

SdlWindowBackend::SdlWindowBackend(int width, int height, const std::string& title, const std::string& appId) {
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
    const std::vector<WindowRect> areas = UsableAreas();
    WindowState state;
    const Result<WindowState> remembered = LoadWindowState(WindowStatePath());
    if (remembered && FitsADisplay(remembered->rect, areas)) state = *remembered;
    else state.rect = areas.empty() ? WindowRect{0, 0, width, height} : FirstWindow(areas.front(), width, height);
    const bool placed = !areas.empty();
    window_ = SDL_CreateWindow(title.c_str(), placed ? state.rect.x : SDL_WINDOWPOS_CENTERED,
                               placed ? state.rect.y : SDL_WINDOWPOS_CENTERED, state.rect.w, state.rect.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (state.fullscreen) ToggleFullscreen();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "unknown";
    Log::Info("Renderer: " + rendererName_);
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    draw_ = std::make_unique<SdlDraw>(renderer_);
    const std::string mappings = Platform::DataDir() + "gamecontrollerdb.txt";
    if (SDL_RWops* file = SDL_RWFromFile(mappings.c_str(), "rb")) {
        const int added = SDL_GameControllerAddMappingsFromRW(file, 1);
        if (added < 0) Log::Info("Cannot read the controller mappings in " + mappings + ": " + SDL_GetError());
        else Log::Info("Controller mappings read from " + mappings + ": " + std::to_string(added));
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

SdlWindowBackend::~SdlWindowBackend() {
    if (window_) SaveWindowState();
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    draw_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlWindowBackend::SaveWindowState() {
    if (!fullscreen_) {
        // The last move or resize may not have reached the event queue yet.
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    }
    const Status saved =
        eng::SaveWindowState(WindowStatePath(), {{windowedX_, windowedY_, windowedW_, windowedH_}, fullscreen_});
    if (!saved) Log::Info(saved.error());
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
            ev.key = KeyFromSdl(e.key.keysym.sym);
            if (ev.key == Key::Unknown) break;
            if (ev.key == Key::F11 && e.type == SDL_KEYDOWN) ToggleFullscreen();
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                sticks_[e.cdevice.which].Release(out);
                sticks_.erase(e.cdevice.which);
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
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
            out.push_back(ev);
            break;
        case SDL_WINDOWEVENT:
            if (!fullscreen_ && e.window.event == SDL_WINDOWEVENT_MOVED) {
                windowedX_ = e.window.data1;
                windowedY_ = e.window.data2;
            } else if (!fullscreen_ && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                windowedW_ = e.window.data1;
                windowedH_ = e.window.data2;
            }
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
