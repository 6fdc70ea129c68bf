#include "engine/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/backend/web/WebPage.h"
#include "engine/render/Camera.h"

namespace eng {
namespace {
constexpr const char* kCanvas = "#canvas";
// A whole redraw of the start's screens should take at most this long; a
// round's busiest frames (the level coming in, its tutorial sliding in over a
// darkening shade with some 600 items) cost three to four times as much, and
// should stay well within a frame of a phone's 60 a second.
constexpr double kWholeRedrawMs = 1.5;
// Once the start's art is made, this many frames are redrawn whole and the
// quickest of them is what a whole redraw costs here; the resolution is then
// settled, once.
constexpr int kSettleFrames = 20;
constexpr int kTimedFrames = 3;
// Until then the canvas has at most the pixels of a 540 x 960 screen: a big
// screen's art painted at its full ratio first would grow the heap for good
// (a wasm heap never shrinks) on a device that settles lower anyway.
constexpr double kProbePixels = 540.0 * 960.0;
// A device too slow for its ratio draws fewer pixels, but its picture is
// never coarser than a 360 x 640 screen shows it at one pixel per CSS pixel,
// and a screen of ratio 1 (a desktop's, whose pixels show) never gets fewer
// pixels than it has.
constexpr double kFloorScale = 360.0 / Camera::kScreenWidth;
// Rows go to the canvas in bands of about this many pixels, so the copy in
// the canvas's byte order stays small (and in the cache) whatever the size.
constexpr int kBandPixels = 1 << 17;

// 0xAARRGGBB words to the canvas's R, G, B, A bytes, opaque; `from` may be
// `to`. Word by word, never a copy call: the compiler makes vector shuffles
// of it, where a copy past a few hundred bytes would be a call out to
// JavaScript.
void ToCanvasOrder(const std::uint32_t* from, std::uint32_t* to, int count) {
    for (int x = 0; x < count; ++x) {
        const std::uint32_t p = from[x];
        to[x] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

// The key a page's key event stands for: W A S D by place (`code`), so they
// lie under the left hand on any layout; the named keys by label (`key`).
Key KeyFromPage(std::string_view code, std::string_view key) {
    if (code == "KeyW") return Key::Up;
    if (code == "KeyA") return Key::Left;
    if (code == "KeyS") return Key::Down;
    if (code == "KeyD") return Key::Right;
    struct Named {
        std::string_view name;
        Key key;
    };
    static constexpr Named kNamed[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},   {"ArrowDown", Key::Down},
        {"x", Key::X},            {"X", Key::X},              {"Escape", Key::Escape}, {"p", Key::P},
        {"P", Key::P},            {"m", Key::M},              {"M", Key::M},           {"Enter", Key::Return},
        {" ", Key::Space},        {"F12", Key::F12},
    };
    for (const Named& n : kNamed)
        if (n.name == key) return n.key;
    return Key::Unknown;
}

// The standard gamepad layout's buttons as the game's.
bool PadFromPage(int button, PadButton& out) {
    static constexpr PadButton kButtons[] = {PadButton::A,        PadButton::B,           PadButton::X,
                                             PadButton::Y,        PadButton::LeftShoulder, PadButton::RightShoulder};
    if (button >= 0 && button < 6) {
        out = kButtons[button];
        return true;
    }
    switch (button) {
        case 8: out = PadButton::Back; return true;
        case 9: out = PadButton::Start; return true;
        case 12: out = PadButton::DpadUp; return true;
        case 13: out = PadButton::DpadDown; return true;
        case 14: out = PadButton::DpadLeft; return true;
        case 15: out = PadButton::DpadRight; return true;
        default: return false;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* backend = static_cast<WebBackend*>(user);
    InputEvent ev;
    ev.type = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputEvent::Type::TouchDown
              : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Type::TouchMove
              : type == EMSCRIPTEN_EVENT_TOUCHEND  ? InputEvent::Type::TouchUp
                                                   : InputEvent::Type::TouchCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        ev.fingerId = static_cast<int>(t.identifier);
        ev.position = backend->ToLogical(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        backend->Queue(ev);
    }
    // Handled: the browser makes no mouse events of it, scrolls and zooms nothing.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* backend = static_cast<WebBackend*>(user);
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    InputEvent ev;
    ev.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Type::MouseDown
              : type == EMSCRIPTEN_EVENT_MOUSEUP ? InputEvent::Type::MouseUp
                                                 : InputEvent::Type::MouseMove;
    ev.position = backend->ToLogical(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    backend->Queue(ev);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* backend = static_cast<WebBackend*>(user);
    const Key key = KeyFromPage(e->code, e->key);
    if (key == Key::Unknown) return EM_FALSE;  // the browser's own keys keep working
    if (e->repeat) return EM_TRUE;
    InputEvent ev;
    ev.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    ev.key = key;
    backend->Queue(ev);
    return EM_TRUE;
}
}  // namespace

WebBackend::WebBackend() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
    // Moves and releases outside the canvas still end a drag.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    FitCanvas();
}

WebBackend::~WebBackend() {
    emscripten_html5_remove_all_event_listeners();
}

Vec2 WebBackend::ToLogical(double cssX, double cssY) const {
    // As the desktop maps window pixels: the logical screen letterboxed into the canvas's box.
    if (cssWidth_ <= 0.0 || cssHeight_ <= 0.0) return {static_cast<float>(cssX), static_cast<float>(cssY)};
    const double scale = std::min(cssWidth_ / Camera::kScreenWidth, cssHeight_ / Camera::kScreenHeight);
    const double left = (cssWidth_ - Camera::kScreenWidth * scale) * 0.5;
    const double top = (cssHeight_ - Camera::kScreenHeight * scale) * 0.5;
    return {static_cast<float>((cssX - left) / scale), static_cast<float>((cssY - top) / scale)};
}

void WebBackend::FitCanvas() {
    double ratio = 1.0;
    vb_page_canvas_size(&cssWidth_, &cssHeight_, &ratio);
    if (cssWidth_ > 0.0 && cssHeight_ > 0.0) {
        if (ratioCap_ > 0.0) {
            // The logical screen's scale on the canvas at one pixel per CSS pixel.
            const double fit = std::min(cssWidth_ / Camera::kScreenWidth, cssHeight_ / Camera::kScreenHeight);
            const double floor = ratio <= 1.0 ? ratio : std::min(ratio, kFloorScale / fit);
            ratio = std::max(std::min(ratio, ratioCap_), floor);
        } else {
            ratio = std::min(ratio, std::sqrt(kProbePixels / (cssWidth_ * cssHeight_)));
        }
    }
    double w = std::max(1.0, std::round(cssWidth_ * ratio)), h = std::max(1.0, std::round(cssHeight_ * ratio));
    // Never more pixels than the logical screen: beyond it nothing is sharper.
    const double cap = std::min({1.0, Camera::kScreenWidth / w, Camera::kScreenHeight / h});
    const int width = std::max(1, static_cast<int>(std::round(w * cap)));
    const int height = std::max(1, static_cast<int>(std::round(h * cap)));
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    vb_page_set_canvas_pixels(width_, height_);
    whole_ = true;
}

void WebBackend::PollGamepads(std::vector<InputEvent>& out) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = std::min(kPads, emscripten_get_num_gamepads());
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent pad{};
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS) continue;
        if (!pad.connected) {
            sticks_[static_cast<std::size_t>(i)].Release(out);
            padHeld_[static_cast<std::size_t>(i)].fill(false);
            continue;
        }
        for (int b = 0; b < std::min(kPadButtons, pad.numButtons); ++b) {
            const bool down = pad.digitalButton[b] != 0;
            bool& held = padHeld_[static_cast<std::size_t>(i)][static_cast<std::size_t>(b)];
            if (down == held) continue;
            held = down;
            PadButton button;
            if (PadFromPage(b, button)) sticks_[static_cast<std::size_t>(i)].SetButton(button, down, out);
        }
        if (pad.numAxes >= 2)
            sticks_[static_cast<std::size_t>(i)].Update(static_cast<float>(pad.axis[0]),
                                                       static_cast<float>(pad.axis[1]), out);
    }
}

void WebBackend::PollEvents(std::vector<InputEvent>& out) {
    FitCanvas();
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    PollGamepads(out);
}

void WebBackend::Present(Engine& engine) {
    if (ratioCap_ > 0.0) {
        Draw(engine);
        return;
    }
    // The settling frames are drawn whole, however little changed.
    const int frame = presentedFrames_++;
    const bool timed = frame >= kSettleFrames;
    if (timed) whole_ = true;
    const double start = emscripten_get_now();
    Draw(engine);
    if (!timed) return;
    const double ms = emscripten_get_now() - start;
    quickestMs_ = frame == kSettleFrames ? ms : std::min(quickestMs_, ms);
    if (frame + 1 < kSettleFrames + kTimedFrames) return;
    ratioCap_ = std::numeric_limits<double>::infinity();
    // The next frame's PollEvents sizes the canvas, so no picture shows it cleared.
    if (quickestMs_ > 0.0 && cssWidth_ > 0.0)
        ratioCap_ = static_cast<double>(width_) / cssWidth_ * std::sqrt(kWholeRedrawMs / quickestMs_);
}

void WebBackend::Draw(Engine& engine) {
    BuildDrawList(engine, list_);
    const std::vector<PixelBox>& boxes = frame_.Draw(renderer_, list_, width_, height_, whole_);
    whole_ = false;
    for (const PixelBox& box : boxes) Blit(box);
    changed_ = !boxes.empty();
}

void WebBackend::Blit(const PixelBox& box) {
    // The frame's pixels as they go out, in the canvas's order.
    const int band = std::clamp(kBandPixels / std::max(1, box.w), 1, box.h);
    staging_.resize(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(band));
    for (int top = box.y; top < box.Bottom(); top += band) {
        const int rows = std::min(band, box.Bottom() - top);
        std::uint32_t* to = staging_.data();
        for (int y = top; y < top + rows; ++y, to += box.w) ToCanvasOrder(frame_.Row(box.x, y, box.w, to), to, box.w);
        vb_page_blit(staging_.data(), box.w, rows, box.x, top);
    }
}

bool WebBackend::Screenshot(Engine& engine, const std::string& path) {
    Present(engine);
    vb_page_keep_shot(path.c_str());
    return true;
}

}  // namespace eng
