#include "engine/backend/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RegularFile.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlGlProbe.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlSoftSurface.h"
#include "engine/render/SharedArt.h"

namespace eng {
namespace {
constexpr int kLogicalWidth = 1080;
constexpr int kLogicalHeight = 1920;
// Frame pace while things move, and the longest wait once nothing has moved
// for kRestMs: game timers then run at a slower pace, which only a picture
// at rest (a panel, a menu) can afford; a game in play moves more often.
// Each step at rest still walks the scene's interface (under a millisecond)
// and wakes the thread, so the wait is long enough to keep a resting window
// well under 1 % of a core and at a few wakeups a second; any event still
// ends it at once.
constexpr Uint64 kFrameMs = 16;
constexpr Uint64 kIdleWaitMs = 250;
constexpr Uint64 kRestMs = 2000;
// A scene whose only motion at rest is its ambience (Engine::AmbientRate)
// is stepped at that rate once no event has come for kQuietMs: long enough
// for what a tap starts (a popup's tweens, a button's press) to run smooth.
constexpr Uint64 kQuietMs = 2000;

// The file of the settings folder where the window's place is remembered, and
// one a player may drop in the data folder to teach SDL more controllers.
constexpr const char* kWindowStateFile = "window.json";
constexpr const char* kControllerMappings = "gamecontrollerdb.txt";
// SDL's own controller database is a few hundred KiB.
constexpr std::size_t kLargestMappings = 4 * 1024 * 1024;
// What `auto` learnt of this machine's GL, so a later start needs no probe.
constexpr const char* kGlCacheFile = "gl-probe.txt";
}  // namespace

RendererChoice RendererChoiceFromName(const std::string& name) {
    if (name == "gpu") return RendererChoice::Gpu;
    if (name == "cpu") return RendererChoice::Cpu;
    return RendererChoice::Auto;
}

SdlWindowBackend::SdlWindowBackend(int width, int height, const std::string& title, const std::string& appId,
                                   RendererChoice choice)
    : place_(Platform::SettingsDir().empty() ? std::string() : Platform::SettingsDir() + kWindowStateFile) {
    // Looked at before the video system starts: a software GL is not loaded here at all.
    std::string why = choice == RendererChoice::Cpu ? "asked for" : "no accelerated renderer";
    const std::string glCache = Platform::DataDir().empty() ? std::string() : Platform::DataDir() + kGlCacheFile;
    if (choice == RendererChoice::Auto) {
        if (const std::optional<std::string> gl = AcceleratedGl(glCache); gl && IsSoftwareGl(*gl)) {
            choice = RendererChoice::Cpu;
            why = "the GL is software (" + *gl + ")";
        }
    }
    if (!appId.empty()) {
        // SDL reads the X11 class only from the environment, once, when the
        // video system starts; docks match the window with the desktop entry by it.
        ::setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 1);
        SDL_SetHint("SDL_VIDEO_X11_WMCLASS", appId.c_str());
        SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str());
    }
    // The game reads keys, never typed text, so the X input method SDL opens
    // has nothing to compose: an empty compose table spares the memory of the
    // locale's (about half a megabyte). A table the player named is kept.
    // The setting is taken back once the window is open, so a browser the
    // game opens for a link composes as it always does.
    const bool emptyCompose = ::getenv("XCOMPOSEFILE") == nullptr;
    if (emptyCompose) ::setenv("XCOMPOSEFILE", "/dev/null", 1);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    const WindowState place = place_.Initial(width, height);
    window_ = SDL_CreateWindow(title.c_str(), place.rect.x, place.rect.y, place.rect.w, place.rect.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (emptyCompose) ::unsetenv("XCOMPOSEFILE");
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // The menus let the screensaver start; a running round keeps it off (AllowScreenSaver).
    AllowScreenSaver(true);
    // Big art is painted no larger than the logical screen letterboxed into
    // this display, the most the window can show of it (fullscreen).
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0)
        SharedArt::SetOutputScale(std::min(static_cast<float>(display.w) / kLogicalWidth,
                                           static_cast<float>(display.h) / kLogicalHeight));
    if (choice != RendererChoice::Cpu) {
        // Mesa's software rasteriser (llvmpipe, the only reader of this
        // setting; a GPU's driver ignores it) costs less in all when it draws
        // on the game's thread: spread over a thread per core, the
        // hand-offs of a small frame's work cost more than the drawing. A
        // value the player set stays.
        setenv("LP_NUM_THREADS", "0", 0);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_ && choice == RendererChoice::Gpu) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ && choice == RendererChoice::Auto) {
        const std::string gl = GlRendererName(renderer_);
        RememberAcceleratedGl(glCache, gl);
        if (IsSoftwareGl(gl)) {
            why = "the GL is software (" + gl + ")";
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (renderer_) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        rendererName_ = info.name ? info.name : "unknown";
        Log::Info("Renderer: gpu (" + rendererName_ + ")");
        SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
        draw_ = std::make_unique<SdlDraw>(renderer_, true);
    } else {
        rendererName_ = "cpu";
        Log::Info("Renderer: cpu (" + why + ")");
        soft_ = std::make_unique<SdlSoftSurface>(window_);
    }
    // After the renderer or the window surface, either of which may have made the window anew.
    place_.Settle(window_);
    if (place.fullscreen) ToggleFullscreen();
    const std::string mappings = Platform::DataDir() + kControllerMappings;
    const SmallFile file = ReadSmallRegularFile(mappings, kLargestMappings);
    if (file.outcome == SmallFile::Outcome::Refused) {
        Log::Info("Cannot read the controller mappings: " + file.why);
    } else if (file.outcome == SmallFile::Outcome::Read) {
        const int added = SDL_GameControllerAddMappingsFromRW(
            SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1);
        if (added < 0) Log::Info("Cannot read the controller mappings in " + mappings + ": " + SDL_GetError());
        else Log::Info("Controller mappings read from " + mappings + ": " + std::to_string(added));
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

SdlWindowBackend::~SdlWindowBackend() {
    if (window_) place_.Save(window_, fullscreen_);
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    draw_.reset();
    soft_.reset();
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

void SdlWindowBackend::TakeAppEvents(std::vector<AppEvent>& out) {
    out.insert(out.end(), appEvents_.begin(), appEvents_.end());
    appEvents_.clear();
}

void SdlWindowBackend::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        lastEvent_ = SDL_GetTicks64();
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT: ev.type = InputEvent::Type::Quit; out.push_back(ev); break;
        // A phone's life, as SDL reports it (a desktop session sends some too).
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: appEvents_.push_back(AppEvent::EnteredBackground); break;
        case SDL_APP_DIDENTERFOREGROUND: appEvents_.push_back(AppEvent::EnteredForeground); break;
        case SDL_APP_LOWMEMORY: appEvents_.push_back(AppEvent::LowMemory); break;
        case SDL_APP_TERMINATING: appEvents_.push_back(AppEvent::Terminating); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch arrives as a finger event; its synthesized mouse twin is dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
            ev.position = ToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            out.push_back(ev);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.type = InputEvent::Type::MouseMove;
            ev.position = ToLogical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            out.push_back(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ev.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                      : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                               : InputEvent::Type::TouchMove;
            ev.fingerId = static_cast<int>(e.tfinger.fingerId);
            if (soft_) {
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                ev.position = soft_->ToLogical({e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)});
            } else {
                // The renderer maps finger coordinates into the letterboxed logical area.
                ev.position = {e.tfinger.x * kLogicalWidth, e.tfinger.y * kLogicalHeight};
            }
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
        // The renderer's targets, or all its textures, were lost: made anew and drawn whole.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (draw_) draw_->Lost(e.type == SDL_RENDER_DEVICE_RESET);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                place_.Note(window_, fullscreen_);
            // Uncovered or resized: the next frame is drawn whole, changed or not.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                redrawWhole_ = true;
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

Vec2 SdlWindowBackend::ToLogical(Vec2 window) const {
    // The accelerated renderer maps mouse positions into its logical size itself.
    return soft_ ? soft_->ToLogical(window) : window;
}

void SdlWindowBackend::Present(Engine& engine) {
    frameStart_ = SDL_GetTicks64();
    // A new scene counts as an event: what it starts runs smooth at first.
    if (engine.clock().sceneLoadTime != sceneLoadTime_ || engine.SceneName() != sceneName_) {
        sceneLoadTime_ = engine.clock().sceneLoadTime;
        sceneName_ = engine.SceneName();
        lastEvent_ = frameStart_;
    }
    const float ambient = engine.AmbientRate();
    // Rounded up, so the steps come no more often than the scene asked.
    ambientMs_ = ambient > 0.f ? static_cast<unsigned long long>(std::ceil(1000.f / ambient)) : 0;
    const bool whole = redrawWhole_;
    redrawWhole_ = false;
    if (soft_) {
        changed_ = soft_->Present(engine, whole);
        return;
    }
    changed_ = draw_->Render(engine, whole);
    if (!changed_) return;
    SDL_RenderPresent(renderer_);
    draw_->Presented();
}

void SdlWindowBackend::WaitForNextFrame() {
    const Uint64 now = SDL_GetTicks64();
    if (changed_) lastChange_ = now;
    const Uint64 elapsed = now - frameStart_;
    Uint64 pace = kFrameMs;
    if (now - lastChange_ > kRestMs) pace = kIdleWaitMs;
    else if (ambientMs_ > kFrameMs && now - lastEvent_ > kQuietMs) pace = ambientMs_;
    // Any event ends the wait at once.
    if (elapsed < pace) SDL_WaitEventTimeout(nullptr, static_cast<int>(pace - elapsed));
}

bool SdlWindowBackend::Screenshot(Engine& engine, const std::string& path) {
    if (soft_) return soft_->Screenshot(engine, path);
    draw_->Render(engine, true);
    return SaveScreenshotPng(renderer_, path);
}

void SdlWindowBackend::AllowScreenSaver(bool allowed) {
    if (allowed == screenSaverAllowed_) return;
    screenSaverAllowed_ = allowed;
    if (allowed) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
    Log::Info(allowed ? "Screensaver allowed" : "Screensaver held off while the round runs");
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
