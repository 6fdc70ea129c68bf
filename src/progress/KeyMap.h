#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

// What a key or a controller button does in a round.
enum class GameAction : std::uint8_t { Left, Right, Rotate, FastDrop, Pause, Sound, Count };

inline constexpr std::size_t kGameActionCount = static_cast<std::size_t>(GameAction::Count);

// "Left", "Right", "Rotate", "FastDrop", "Pause", "Sound": the action's name in
// the settings file, in the dump and in the names of its buttons (buttonKeyRotate).
[[nodiscard]] std::string_view ActionName(GameAction action);
[[nodiscard]] std::optional<GameAction> ActionFromName(std::string_view name);

// The keys of each action, at most two, the one set last first. A key belongs
// to one action at a time: giving it to another takes it from the first,
// which keeps its remaining key. Escape, Back, Return, F11 and F12 are never
// given out, so the pause, the menus' keys, full screen and the screenshot
// stay where they are whatever the player does.
class KeyMap {
public:
    static constexpr std::size_t KEYS_PER_ACTION = 2;
    using Keys = std::array<eng::Key, KEYS_PER_ACTION>;  // Key::Unknown: an empty place

    // W A S D and the arrows: Left/A, Right/D, Up/W rotate, Down/S fast drop;
    // P pauses, M is the sound button.
    [[nodiscard]] static KeyMap Defaults();
    [[nodiscard]] static bool IsReserved(eng::Key key);

    [[nodiscard]] const Keys& KeysOf(GameAction action) const { return keys_[Index(action)]; }
    [[nodiscard]] bool Has(GameAction action, eng::Key key) const;
    // The action the key does, if any.
    [[nodiscard]] std::optional<GameAction> ActionOf(eng::Key key) const;

    // Makes `key` the action's first key; its first key so far becomes its
    // second and its second is dropped. False, and nothing changes, for a
    // reserved or unknown key.
    bool Assign(GameAction action, eng::Key key);
    // Sets the action's keys as a file lists them: unknown, reserved and
    // repeated keys are skipped. False when anything was skipped.
    bool SetKeys(GameAction action, const std::vector<eng::Key>& keys);

    bool operator==(const KeyMap&) const = default;

private:
    static std::size_t Index(GameAction action) { return static_cast<std::size_t>(action); }
    void Remove(eng::Key key);

    std::array<Keys, kGameActionCount> keys_{};
};

// The controller's buttons for an action. They do not change: a controller
// has few buttons and each is already spoken for.
[[nodiscard]] std::vector<eng::PadButton> PadButtonsOf(GameAction action);
