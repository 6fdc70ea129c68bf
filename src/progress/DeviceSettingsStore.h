#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "progress/DeviceSettings.h"

// The folder the device settings file lives in, ending in '/'; empty: none,
// the settings then live for the run only.
[[nodiscard]] std::string DeviceSettingsFolder();

// The device settings of the app's context, read once when it is made and
// written after every change. Instance() hands out the installed store.
class DeviceSettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.json";

    // Reads `folder`'s settings file; an empty folder keeps the defaults and
    // never writes.
    explicit DeviceSettingsStore(std::string folder);

    // The store of the app's context; nullptr when there is none.
    [[nodiscard]] static DeviceSettingsStore* Instance();
    // The settings in force: the installed store's, or the defaults.
    [[nodiscard]] static const DeviceSettings& Current();
    // Whether the less-motion setting is on, for code that only asks that.
    [[nodiscard]] static bool LessMotion() { return Current().lessMotion; }

    [[nodiscard]] const DeviceSettings& settings() const { return settings_; }
    // Changes the settings and writes the file; the revision counts changes,
    // so that a follower can tell at a glance whether to look again.
    void Change(const std::function<void(DeviceSettings&)>& change);
    [[nodiscard]] std::uint64_t Revision() const { return revision_; }

    // Full screen is the window's: the interface asks for it here, and the
    // app hands the wish to the window and reports back what the window did.
    void RequestFullScreen(bool on) { fullScreenWanted_ = on; }
    [[nodiscard]] std::optional<bool> TakeFullScreenRequest();
    void NoteFullScreen(bool on);

    [[nodiscard]] const std::string& path() const { return path_; }

private:
    void Write();

    std::string path_;
    DeviceSettings settings_;
    std::uint64_t revision_ = 0;
    std::optional<bool> fullScreenWanted_;
};
