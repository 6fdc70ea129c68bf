#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlatformHost;

// Facts of the device the game runs on, set by the app at start-up from its
// options and its platform (tests set them directly).
class Platform {
public:
    // The platform the app made at start; it outlives every engine of the run
    // and is unset again before it goes. Engine code asks it only what it
    // cannot be handed (the font files of faces named in scene code).
    [[nodiscard]] static PlatformHost* Host();
    static void SetHost(PlatformHost* host);

    // The per-app data folder, ending in '/'. Created by the app at start-up.
    [[nodiscard]] static const std::string& DataDir();
    static void SetDataDir(std::string dir);
    // Where device settings (the window's place) live, ending in '/': the
    // data folder unless set.
    [[nodiscard]] static const std::string& SettingsDir();
    static void SetSettingsDir(std::string dir);

    // The device locale as the system gives it ("de", "pt_BR", "zh-Hant", ...);
    // empty when there is none.
    [[nodiscard]] static const std::string& DeviceLocale();
    static void SetDeviceLocale(std::string locale);

    // Opens a link in the browser or store. Headless runs only record it.
    static void OpenUrl(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    [[nodiscard]] static const std::vector<std::string>& OpenedUrls();

    // Escapes text the way form data is escaped (space becomes '+').
    [[nodiscard]] static std::string EscapeUrl(std::string_view text);

    [[nodiscard]] static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);
};

}  // namespace eng
