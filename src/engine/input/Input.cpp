/*
 * Turns each frame's raw events into state that game code can poll: held flags last across frames,
 * while edge flags and touch phases describe one frame. BeginFrame first clears the previous
 * frame's edges, then applies the events in order, so a key pressed and released in one batch
 * shows both edges and ends up not held. Positions are flipped to the bottom-left origin before
 * they are stored. The name tables are indexed by enum value and serve the lookups between names
 * and enums.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {
namespace {
// Must keep the order of Key, whose values are the indices. A missing entry would still compile,
// shifting later names and leaving the last one empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "Unknown", "Left", "Right", "Up", "Down", "Escape", "Return", "Space", "Tab", "Backspace", "AC Back", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> kPadNames = {
    "A", "B", "X", "Y", "Back", "Start", "LB", "RB", "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right"};
}  // namespace

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
        // Ignores case but compares lengths too, so "f11" matches F11 while "F1" matches nothing.
        if (std::equal(name.begin(), name.end(), kKeyNames[i].begin(), kKeyNames[i].end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                   std::tolower(static_cast<unsigned char>(b)); }))
            return static_cast<Key>(i);
    }
    // These aliases are matched with case: "Esc" gives Escape, "esc" gives Unknown.
    if (name == "Enter") return Key::Return;
    if (name == "Esc") return Key::Escape;
    if (name == "Back") return Key::Back;
    return Key::Unknown;
}

// The key must be below Key::Count, since it indexes the table directly.
std::string_view KeyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

std::string_view PadButtonName(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < kPadNames.size() ? kPadNames[i] : "";
}

Input Input::WithoutPresses() const {
    Input masked = *this;
    masked.touches_.clear();
    masked.mouseHeld_ = masked.mouseDown_ = masked.mouseUp_ = false;
    // Only the down edges go; held flags stay, so GetKey can still be true in the copy.
    masked.keysDown_.fill(false);
    masked.padDown_.fill(false);
    return masked;
}

void Input::BeginFrame(const std::vector<InputEvent>& events) {
    // Touches that ended last frame are gone; the rest are stationary until an
    // event says otherwise.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    // Must follow the erasure, since it overwrites the phases that mark ended touches.
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    mouseDown_ = mouseUp_ = false;
    keysDown_.fill(false);
    keysUp_.fill(false);
    padDown_.fill(false);
    padUp_.fill(false);
    focusLost_ = focusGained_ = false;

    auto findTouch = [this](int id) {
        return std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    for (const InputEvent& e : events) {
        const Vec2 p = FromTopLeft(e.position);
        switch (e.type) {
        case InputEvent::Type::TouchDown: {
            // A finger that lifts and lands again in one batch reuses its entry, so an id is
            // listed once and reads Began.
            auto it = findTouch(e.fingerId);
            if (it == touches_.end()) touches_.push_back({e.fingerId, TouchPhase::Began, p});
            else *it = {e.fingerId, TouchPhase::Began, p};
            break;
        }
        case InputEvent::Type::TouchMove: {
            auto it = findTouch(e.fingerId);
            if (it != touches_.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Cancelled) {
                // A touch that began this frame stays Began even when it moves, so its start is
                // still seen; only the position advances.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                it->position = p;
            }
            break;
        }
        case InputEvent::Type::TouchUp:
        case InputEvent::Type::TouchCancel: {
            auto it = findTouch(e.fingerId);
            // A touch that begins and ends in one batch reads only as its final phase, and stays
            // listed until the next BeginFrame.
            if (it != touches_.end()) {
                it->phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
                it->position = p;
            }
            break;
        }
        case InputEvent::Type::MouseDown:
            mouseHeld_ = true;
            mouseDown_ = true;
            mousePosition_ = p;
            break;
        case InputEvent::Type::MouseMove: mousePosition_ = p; break;
        case InputEvent::Type::MouseUp:
            if (mouseHeld_) mouseUp_ = true;
            mouseHeld_ = false;
            mousePosition_ = p;
            break;
        case InputEvent::Type::KeyDown:
            // A repeated KeyDown while held makes no new edge.
            if (!keysHeld_[Index(e.key)]) keysDown_[Index(e.key)] = true;
            keysHeld_[Index(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (keysHeld_[Index(e.key)]) keysUp_[Index(e.key)] = true;
            keysHeld_[Index(e.key)] = false;
            break;
        case InputEvent::Type::PadDown:
            if (!padHeld_[Index(e.pad)]) padDown_[Index(e.pad)] = true;
            padHeld_[Index(e.pad)] = true;
            break;
        case InputEvent::Type::PadUp:
            if (padHeld_[Index(e.pad)]) padUp_[Index(e.pad)] = true;
            padHeld_[Index(e.pad)] = false;
            break;
        case InputEvent::Type::FocusLost:
            hasFocus_ = false;
            focusLost_ = true;
            break;
        case InputEvent::Type::FocusGained:
            hasFocus_ = true;
            focusGained_ = true;
            break;
        // Not cleared at the start of a frame, so a quit request stays set.
        case InputEvent::Type::Quit: quit_ = true; break;
        }
    }
}

}  // namespace eng
