/*
 * Keeps the table of keys per action and searches it in both directions by a plain scan, as it has
 * only twelve places. Lookups go through Has, which never matches an empty place. Assign and
 * SetKeys both keep a key with a single action, but in opposite ways: Assign takes it from its
 * holder, SetKeys leaves it there and skips it. Controller buttons are a fixed list outside the
 * table.
 */
#include "progress/KeyMap.h"

#include <algorithm>

namespace {
using eng::Key;
using eng::PadButton;

// The names stand in the order of GameAction, whose value is the index. An action added without a
// name would still compile and get an empty one.
constexpr std::array<std::string_view, kGameActionCount> kActionNames{"Left",     "Right", "Rotate",
                                                                      "FastDrop", "Pause", "Sound"};
}  // namespace

std::string_view ActionName(GameAction action) {
    const auto i = static_cast<std::size_t>(action);
    return i < kActionNames.size() ? kActionNames[i] : "";
}

// The match is exact, case included: "rotate" finds nothing.
std::optional<GameAction> ActionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kActionNames.size(); ++i)
        if (kActionNames[i] == name) return static_cast<GameAction>(i);
    return std::nullopt;
}

KeyMap KeyMap::Defaults() {
    KeyMap map;
    map.keys_[Index(GameAction::Left)] = {Key::Left, Key::A};
    map.keys_[Index(GameAction::Right)] = {Key::Right, Key::D};
    map.keys_[Index(GameAction::Rotate)] = {Key::Up, Key::W};
    map.keys_[Index(GameAction::FastDrop)] = {Key::Down, Key::S};
    map.keys_[Index(GameAction::Pause)] = {Key::P, Key::Unknown};
    map.keys_[Index(GameAction::Sound)] = {Key::M, Key::Unknown};
    return map;
}

// Unknown and Count are listed because they are no real keys; this keeps Assign from storing the
// empty marker as a key.
bool KeyMap::IsReserved(Key key) {
    switch (key) {
        case Key::Unknown:
        case Key::Count:
        case Key::Escape:
        case Key::Back:
        case Key::Return:
        case Key::F11:
        case Key::F12:
            return true;
        default:
            return false;
    }
}

bool KeyMap::Has(GameAction action, Key key) const {
    // Unknown marks an empty place, so without this test it would match every action that has one.
    if (key == Key::Unknown) return false;
    const Keys& keys = KeysOf(action);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<GameAction> KeyMap::ActionOf(Key key) const {
    for (std::size_t i = 0; i < kGameActionCount; ++i)
        if (Has(static_cast<GameAction>(i), key)) return static_cast<GameAction>(i);
    return std::nullopt;
}

void KeyMap::Remove(Key key) {
    for (Keys& keys : keys_) {
        // Closes the gap so that a remaining key moves to the front: {Left, A} without Left
        // becomes {A, Unknown}.
        auto end = std::remove(keys.begin(), keys.end(), key);
        std::fill(end, keys.end(), Key::Unknown);
    }
}

bool KeyMap::Assign(GameAction action, Key key) {
    if (IsReserved(key) || action == GameAction::Count) return false;
    // Also clears the key from this same action, so it cannot fill both places. Assigning A to
    // {Left, A} gives {Left, Unknown}, the rotation makes it {Unknown, Left}, and the result is
    // {A, Left}.
    Remove(key);
    Keys& keys = keys_[Index(action)];
    std::rotate(keys.begin(), keys.end() - 1, keys.end());
    keys[0] = key;
    return true;
}

bool KeyMap::SetKeys(GameAction action, const std::vector<Key>& wanted) {
    Keys& keys = keys_[Index(action)];
    // Emptied first, or ActionOf below would find the action's own old keys and skip them when
    // they are listed again.
    keys.fill(Key::Unknown);
    bool clean = wanted.size() <= KEYS_PER_ACTION;
    std::size_t next = 0;
    for (Key key : wanted) {
        if (next == KEYS_PER_ACTION) break;
        // Keys accepted so far are already in the table, so ActionOf catches repeats in the list
        // as well as keys of other actions. With A free, {A, A} stores {A, Unknown} and returns
        // false.
        if (IsReserved(key) || ActionOf(key)) {
            clean = false;
            continue;
        }
        keys[next++] = key;
    }
    return clean;
}

std::vector<PadButton> PadButtonsOf(GameAction action) {
    switch (action) {
        case GameAction::Left:
            return {PadButton::DpadLeft};
        case GameAction::Right:
            return {PadButton::DpadRight};
        case GameAction::Rotate:
            return {PadButton::A, PadButton::X, PadButton::DpadUp};
        case GameAction::FastDrop:
            return {PadButton::DpadDown};
        case GameAction::Pause:
            return {PadButton::Start};
        case GameAction::Sound:
            return {PadButton::Y};
        case GameAction::Count:
            break;
    }
    return {};
}
