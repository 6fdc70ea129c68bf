#pragma once
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "progress/KeyMap.h"

// The settings of this device, not of the player's progress: they live in a
// small file beside the window state and never in the save record, so a
// record moved to another device plays the same there.
struct DeviceSettings {
    static constexpr int VOLUME_STEP = 10;  // percent
    static constexpr int MAX_VOLUME = 100;

    KeyMap keys = KeyMap::Defaults();
    int musicPercent = MAX_VOLUME;
    int effectsPercent = MAX_VOLUME;
    bool fullScreen = false;
    // Clouds, flying rectangles, breathing buttons and the shatter off;
    // panel animations shortened. Never a rule's timing.
    bool lessMotion = false;

    // A percentage as the sliders hold it: within 0..100, on a step of 10.
    [[nodiscard]] static int SnapVolume(int percent);

    bool operator==(const DeviceSettings&) const = default;
};

// The settings file: a JSON object of at most a few kilobytes. It is read
// defensively: a missing file gives the defaults; a field of the wrong type
// or out of range keeps its default and is named in `problems`, the others
// still count; a file that is not JSON at all gives the defaults.
[[nodiscard]] DeviceSettings ParseDeviceSettings(const std::string& text, std::vector<std::string>& problems);
[[nodiscard]] std::string SerializeDeviceSettings(const DeviceSettings& settings);
[[nodiscard]] DeviceSettings LoadDeviceSettings(const std::string& path, std::vector<std::string>& problems);
// Writes beside the file, flushes it to the disk and renames it over, so a
// crash at any moment leaves the old or the new settings, never a mix.
[[nodiscard]] eng::Status SaveDeviceSettings(const std::string& path, const DeviceSettings& settings);
