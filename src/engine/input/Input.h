#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // logical pixels, origin bottom left, y up
};

// Keys the game and the app know by name. Names are SDL's key names so that
// scripts and the window speak the same words ("Left", "Q", "7", "AC Back").
// The letters and digits are there so that a player can put an action on any
// of them; the window reads them by their place on the keyboard.
enum class Key : std::uint8_t {
    Unknown, Left, Right, Up, Down, Escape, Return, Space, Tab, Backspace, Back, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Count
};
[[nodiscard]] Key KeyFromName(std::string_view name);
[[nodiscard]] std::string_view KeyName(Key key);

enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
// "A", "Start", "D-pad Left", ...
[[nodiscard]] std::string_view PadButtonName(PadButton button);

// A raw input event as a backend or a script delivers it. Positions are logical
// pixels with the origin at the top left, as a person sees the screen.
struct InputEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp,
                      PadDown, PadUp, FocusLost, FocusGained, Quit };
    Type type = Type::MouseMove;
    int fingerId = 0;
    Vec2 position;  // top-left origin
    Key key = Key::Unknown;
    PadButton pad = PadButton::A;
};

// The input of one frame in the form game code reads it: touches with phases,
// the primary mouse button's edges, keys and controller buttons held and their
// edges. Positions are logical pixels with the origin at the bottom left.
class Input {
public:
    static constexpr float kScreenWidth = 1080.f;
    static constexpr float kScreenHeight = 1920.f;

    // Folds this frame's events into the state; called once per frame before
    // any component runs.
    void BeginFrame(const std::vector<InputEvent>& events);

    [[nodiscard]] const std::vector<Touch>& Touches() const { return touches_; }
    [[nodiscard]] int TouchCount() const { return static_cast<int>(touches_.size()); }
    [[nodiscard]] bool GetMouseButton() const { return mouseHeld_; }
    [[nodiscard]] bool GetMouseButtonDown() const { return mouseDown_; }
    [[nodiscard]] bool GetMouseButtonUp() const { return mouseUp_; }
    [[nodiscard]] Vec2 MousePosition() const { return mousePosition_; }
    [[nodiscard]] bool GetKey(Key k) const { return keysHeld_[Index(k)]; }
    [[nodiscard]] bool GetKeyDown(Key k) const { return keysDown_[Index(k)]; }
    [[nodiscard]] bool GetKeyUp(Key k) const { return keysUp_[Index(k)]; }
    [[nodiscard]] bool GetPad(PadButton b) const { return padHeld_[Index(b)]; }
    [[nodiscard]] bool GetPadDown(PadButton b) const { return padDown_[Index(b)]; }
    [[nodiscard]] bool GetPadUp(PadButton b) const { return padUp_[Index(b)]; }
    [[nodiscard]] bool FocusLostThisFrame() const { return focusLost_; }
    [[nodiscard]] bool FocusGainedThisFrame() const { return focusGained_; }
    [[nodiscard]] bool HasFocus() const { return hasFocus_; }
    [[nodiscard]] bool QuitRequested() const { return quit_; }

    // The same frame with nothing going down and no pointer: what the game
    // beneath a modal layer reads. Releases of keys and buttons still show,
    // so a hold that began before the layer ends when it should.
    [[nodiscard]] Input WithoutPresses() const;

    // Converts a top-left logical position to the bottom-left form.
    [[nodiscard]] static Vec2 FromTopLeft(Vec2 p) { return {p.x, kScreenHeight - p.y}; }

private:
    template <class E> static constexpr std::size_t Index(E e) { return static_cast<std::size_t>(e); }

    std::vector<Touch> touches_;
    bool mouseHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    Vec2 mousePosition_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysHeld_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysDown_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysUp_{};
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> padHeld_{};
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> padDown_{};
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> padUp_{};
    bool focusLost_ = false;
    bool focusGained_ = false;
    bool hasFocus_ = true;
    bool quit_ = false;
};

}  // namespace eng
