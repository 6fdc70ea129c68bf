/*
 * Keeps the device settings in memory for the app's context and writes them back when they change.
 * The constructor loads the file and logs its problems; later edits pass through Change, which
 * normalizes, compares, counts and saves. Full-screen wishes travel separately, waiting until the
 * app takes them.
 */
#include "progress/DeviceSettingsStore.h"

#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

std::string DeviceSettingsFolder() {
    // Beside the window state, in the platform's settings folder.
    return eng::Platform::SettingsDir();
}

DeviceSettingsStore::DeviceSettingsStore(std::string folder) {
    if (folder.empty()) return;
    if (folder.back() != '/') folder += '/';
    path_ = folder + FILE_NAME;
    std::vector<std::string> problems;
    settings_ = LoadDeviceSettings(path_, problems);
    for (const std::string& problem : problems) eng::Log::Warning("Settings: " + problem + " in " + path_);
    // The window starts from its own state file; a run without one (headless)
    // takes the remembered full screen from here.
    if (settings_.fullScreen) fullScreenWanted_ = true;
}

DeviceSettingsStore* DeviceSettingsStore::Instance() { return eng::Installed<DeviceSettingsStore>::Current(); }

const DeviceSettings& DeviceSettingsStore::Current() {
    // Static, so the returned reference stays valid when no store is installed.
    static const DeviceSettings defaults;
    const DeviceSettingsStore* store = Instance();
    return store ? store->settings_ : defaults;
}

void DeviceSettingsStore::Change(const std::function<void(DeviceSettings&)>& change) {
    DeviceSettings next = settings_;
    change(next);
    next.musicPercent = DeviceSettings::SnapVolume(next.musicPercent);
    next.effectsPercent = DeviceSettings::SnapVolume(next.effectsPercent);
    // Compared after snapping: with 70 stored, a request for 72 becomes 70 again and causes
    // neither a new revision nor a write.
    if (next == settings_) return;
    settings_ = next;
    ++revision_;
    Write();
}

// Hands out a wish once; later calls get nothing until another is made.
std::optional<bool> DeviceSettingsStore::TakeFullScreenRequest() {
    std::optional<bool> wanted = fullScreenWanted_;
    fullScreenWanted_.reset();
    return wanted;
}

// Records the outcome without touching fullScreenWanted_, so a report cannot turn into a new
// request.
void DeviceSettingsStore::NoteFullScreen(bool on) {
    Change([on](DeviceSettings& s) { s.fullScreen = on; });
}

void DeviceSettingsStore::Write() {
    if (path_.empty()) return;
    if (const eng::Status saved = SaveDeviceSettings(path_, settings_); !saved)
        eng::Log::Warning("Settings: " + saved.error());
}
