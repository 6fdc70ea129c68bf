#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PlatformHost.h"

namespace eng {

// What both desktop platforms (the SDL window and headless) answer the same
// way on a POSIX system: XDG folders, durable writes, the data folder's lock,
// fontconfig, the environment's languages, the login name, the clocks and
// threads. The window, the text library and links are the platform's own.
class DesktopHost : public PlatformHost {
public:
    struct Options {
        // The data folder's two levels below $XDG_DATA_HOME, and the settings
        // folder's below $XDG_CONFIG_HOME.
        std::string organisation;
        std::string app;
        // A data folder named on the command line (empty: none); settings
        // then live there too, so a run on its own folder touches nothing of
        // the user's.
        std::string dataDir;
        bool threads = true;
    };
    explicit DesktopHost(Options options);

    [[nodiscard]] bool StorageAvailable() override { return true; }
    [[nodiscard]] std::string SettingsDir() override;
    [[nodiscard]] std::string PicturesDir() override;
    [[nodiscard]] Status WriteFileDurably(const std::string& path, std::string_view bytes) override;
    [[nodiscard]] Result<std::unique_ptr<DataDirLock>> LockDataDir(const std::string& dir) override;
    [[nodiscard]] Result<FontFile> FindFont(std::string_view pattern) override;
    [[nodiscard]] Result<FontFile> FindStandInFont(std::string_view coverage) override;
    [[nodiscard]] std::vector<std::string> UserLanguages() override;
    [[nodiscard]] std::string UserDisplayName() override;
    [[nodiscard]] double NowSeconds() override;
    [[nodiscard]] std::int64_t WallClockSeconds() override;
    [[nodiscard]] bool HasThreads() override { return options_.threads; }
    [[nodiscard]] std::unique_ptr<Worker> StartWorker(std::string_view name, std::function<void()> work) override;
    // A stop asked by SIGTERM or SIGINT (InstallStopHandlers) as Terminating.
    void PollAppEvents(std::vector<AppEvent>& out) override;

protected:
    // The languages the desktop keeps outside the environment, most wanted first.
    [[nodiscard]] virtual std::vector<std::string> SystemLanguages() = 0;
    [[nodiscard]] const Options& options() const { return options_; }

private:
    Options options_;
};

// Reads one environment variable: nullptr when unset.
using EnvironmentGetter = std::function<const char*(const char*)>;
// The process's own environment.
[[nodiscard]] EnvironmentGetter ProcessEnvironment();

// $XDG_CONFIG_HOME/<organisation>/<app>/ (an absolute value only, else
// ~/.config/...), ending in '/'; empty without a home.
[[nodiscard]] std::string XdgSettingsDir(const EnvironmentGetter& get, const std::string& organisation,
                                         const std::string& app);
// The user's pictures folder: XDG_PICTURES_DIR from the environment or from
// user-dirs.dirs (as xdg-user-dirs writes it, "$HOME/..." or an absolute
// path), else ~/Pictures; ending in '/'. `userDirs` is that file's text.
[[nodiscard]] std::string XdgPicturesDir(const EnvironmentGetter& get, const std::string& userDirs);

// The name the process's user logs in with; "Player" when there is none.
[[nodiscard]] std::string LoginName(const EnvironmentGetter& get);

}  // namespace eng
