/*
 * Keeps one process-wide set of device facts behind static accessors. They all go through State(),
 * and the getters that return references give views of the live values, which a later setter
 * changes. There is no locking here, so setting and reading must not overlap between threads.
 */
#include "engine/platform/Platform.h"

namespace eng {
namespace {
struct Facts {
    std::string dataDir = "./";
    std::string settingsDir;
    PlatformHost* host = nullptr;
    std::string locale;
    std::function<void(const std::string&)> opener;
    std::vector<std::string> opened;
    bool development = false;
};
Facts& State() {
    // Built on first use, so even a caller running during static initialisation finds it ready.
    static Facts facts;
    return facts;
}
}  // namespace

const std::string& Platform::DataDir() { return State().dataDir; }

void Platform::SetDataDir(std::string dir) {
    // An empty name stays empty, as a slash added to it would name the root folder.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    State().dataDir = std::move(dir);
}

const std::string& Platform::SettingsDir() {
    // Chosen at each call, so a later SetDataDir moves the settings too while no settings folder
    // is set.
    return State().settingsDir.empty() ? State().dataDir : State().settingsDir;
}

void Platform::SetSettingsDir(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    State().settingsDir = std::move(dir);
}

PlatformHost* Platform::Host() { return State().host; }
void Platform::SetHost(PlatformHost* host) { State().host = host; }

const std::string& Platform::DeviceLocale() { return State().locale; }
void Platform::SetDeviceLocale(std::string locale) { State().locale = std::move(locale); }

void Platform::OpenUrl(const std::string& url) {
    State().opened.push_back(url);
    if (State().opener) State().opener(url);
}

void Platform::SetUrlOpener(std::function<void(const std::string&)> opener) { State().opener = std::move(opener); }
const std::vector<std::string>& Platform::OpenedUrls() { return State().opened; }

std::string Platform::EscapeUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The bytes must be unsigned: a negative char would index before the start of kHex. The UTF-8
    // bytes C3 A9 come out as "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool Platform::IsDevelopmentBuild() { return State().development; }
void Platform::SetDevelopmentBuild(bool development) { State().development = development; }

}  // namespace eng
