/*
 * Turns the device settings into JSON text and back, and moves that text to and from the disk.
 * Loading reads a bounded amount and hands it to the parser, which starts from the defaults and
 * lets each reader replace its own field only with an acceptable value. Complaints are collected
 * in `problems` instead of stopping the read. Saving goes through a temporary file that takes the
 * place of the old one only once it is completely written.
 */
#include "progress/DeviceSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {
// A file must be shorter than this: one of exactly 16384 bytes already counts as too large,
// because filling the buffer does not reach the end of the file.
constexpr std::size_t kLargestFile = 16 * 1024;

void ReadVolume(const nlohmann::json& json, const char* name, int& out, std::vector<std::string>& problems) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    // The range is checked as long long, before narrowing to int, so a huge number cannot wrap
    // into the valid range. A number written as 70.0 is refused as well, since JSON reads it as
    // floating point.
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > DeviceSettings::MAX_VOLUME) {
        problems.push_back(std::string("\"") + name + "\" is not a whole percentage from 0 to 100");
        return;
    }
    out = DeviceSettings::SnapVolume(it->get<int>());
}

void ReadFlag(const nlohmann::json& json, const char* name, bool& out, std::vector<std::string>& problems) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    if (!it->is_boolean()) {
        problems.push_back(std::string("\"") + name + "\" is not true or false");
        return;
    }
    out = it->get<bool>();
}

void ReadKeys(const nlohmann::json& json, KeyMap& map, std::vector<std::string>& problems) {
    const auto it = json.find("keys");
    if (it == json.end()) return;
    if (!it->is_object()) {
        problems.push_back("\"keys\" is not an object");
        return;
    }
    // Every action named in the file is cleared first, so that a key the
    // file moved from one action to another is free when the second is read.
    KeyMap read = map;
    // Assignments wait here until the loop has cleared every action it accepts. An unknown action
    // or one without a list is skipped before the clearing, so it takes no part in the second
    // pass.
    std::vector<std::pair<GameAction, std::vector<eng::Key>>> wanted;
    for (const auto& [name, list] : it->items()) {
        const std::optional<GameAction> action = ActionFromName(name);
        if (!action) {
            problems.push_back("unknown action \"" + name + "\"");
            continue;
        }
        if (!list.is_array()) {
            problems.push_back("the keys of \"" + name + "\" are not a list");
            continue;
        }
        // An entry that is not a string becomes Key::Unknown, so it still reaches SetKeys instead
        // of being dropped here unnoticed.
        std::vector<eng::Key> keys;
        for (const nlohmann::json& key : list)
            keys.push_back(key.is_string() ? eng::KeyFromName(key.get<std::string>()) : eng::Key::Unknown);
        read.SetKeys(*action, {});
        wanted.emplace_back(*action, std::move(keys));
    }
    for (const auto& [action, keys] : wanted)
        if (!read.SetKeys(action, keys))
            problems.push_back("some keys of \"" + std::string(ActionName(action)) +
                               "\" are unknown, reserved or taken");
    map = read;
}

// Writes all of `bytes` to `fd`; false on any failure.
bool WriteAll(int fd, const std::string& bytes) {
    // write may take fewer bytes than asked: if 300 of 500 go out, the next call starts at offset
    // 300 with 200 left.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

int DeviceSettings::SnapVolume(int percent) {
    // Rounds to the nearest step, halves upwards: 44 gives 49 / 10 * 10 = 40, and 45 gives 50.
    // Clamping first keeps the addition from overflowing and the result within 0 to 100.
    const int clamped = std::clamp(percent, 0, MAX_VOLUME);
    return (clamped + VOLUME_STEP / 2) / VOLUME_STEP * VOLUME_STEP;
}

DeviceSettings ParseDeviceSettings(const std::string& text, std::vector<std::string>& problems) {
    DeviceSettings settings;
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // next.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problems.emplace_back("the settings are not a JSON object");
        return settings;
    }
    ReadKeys(json, settings.keys, problems);
    ReadVolume(json, "musicVolume", settings.musicPercent, problems);
    ReadVolume(json, "effectsVolume", settings.effectsPercent, problems);
    ReadFlag(json, "fullScreen", settings.fullScreen, problems);
    ReadFlag(json, "lessMotion", settings.lessMotion, problems);
    return settings;
}

std::string SerializeDeviceSettings(const DeviceSettings& settings) {
    nlohmann::json keys = nlohmann::json::object();
    for (std::size_t i = 0; i < kGameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        nlohmann::json list = nlohmann::json::array();
        for (eng::Key key : settings.keys.KeysOf(action))
            if (key != eng::Key::Unknown) list.push_back(std::string(eng::KeyName(key)));
        // An action without keys is written as an empty list. Left out, it would get its default
        // keys back on the next load, because ReadKeys clears only the actions named in the file.
        keys[std::string(ActionName(action))] = std::move(list);
    }
    const nlohmann::json json = {{"keys", std::move(keys)},
                                 {"musicVolume", settings.musicPercent},
                                 {"effectsVolume", settings.effectsPercent},
                                 {"fullScreen", settings.fullScreen},
                                 {"lessMotion", settings.lessMotion}};
    return json.dump(2) + "\n";
}

DeviceSettings LoadDeviceSettings(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text(kLargestFile, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // read sets eof only when it asked for more bytes than the file had, so a missing eof means
    // that the buffer was filled or the read failed.
    if (!in.eof()) {
        problems.push_back("the settings file is too large");
        return {};
    }
    return ParseDeviceSettings(text, problems);
}

eng::Status SaveDeviceSettings(const std::string& path, const DeviceSettings& settings) {
    const std::string temporary = path + ".tmp";
    const std::string bytes = SerializeDeviceSettings(settings);
    // O_TRUNC discards what an interrupted save may have left under the temporary name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return eng::Fail("cannot write the settings to " + temporary);
    // The contents are flushed before the rename; otherwise the new name could reach the disk
    // ahead of the data.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write, and the rename runs only if everything before it succeeded.
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return eng::Fail("cannot write the settings to " + path);
    }
    // The rename itself reaches the disk with the folder.
    const std::string::size_type slash = path.find_last_of('/');
    // "a/b.json" gives "a/", and a bare "b.json" gives the current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return eng::Ok();
}
