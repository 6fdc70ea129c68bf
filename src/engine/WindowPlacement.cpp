/*
 * Chooses the size and place of a first window, tests whether a remembered one still fits a
 * display, and keeps the window's geometry in a JSON file. Loading checks only that the numbers
 * are there, so FitsADisplay has to judge a loaded rectangle before it is used.
 */
#include "engine/WindowPlacement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {

// For a usable area of 1920 x 1040 at 0, 0 and the default limits, the room is 1000 high, the
// window 540 x 960, and its place 690, 60.
WindowRect FirstWindow(const WindowRect& usable, int largestW, int largestH) {
    const int roomH = std::max(1, usable.h - kTitleBarAllowance);
    // Height first, then the width it gives at 9 : 16 (rounded to the pixel).
    int h = std::min({largestH, largestW * 16 / 9, roomH, usable.w * 16 / 9});
    // Keeps the size positive at 9 : 16 even when the area is tiny; the window may then be larger
    // than the area.
    h = std::max(h, 16);
    // Adding 8, half the divisor, rounds to nearest: a height of 501 gives 282, not 281.
    const int w = std::max(9, (h * 9 + 8) / 16);
    WindowRect rect;
    rect.w = w;
    rect.h = h;
    rect.x = usable.x + (usable.w - w) / 2;
    rect.y = usable.y + kTitleBarAllowance + (roomH - h) / 2;
    return rect;
}

bool FitsADisplay(const WindowRect& window, const std::vector<WindowRect>& usable) {
    if (window.w < kMinWindowWidth || window.h < kMinWindowHeight) return false;
    // One display must hold the whole window; lying across two does not count.
    return std::any_of(usable.begin(), usable.end(), [&window](const WindowRect& d) {
        return window.x >= d.x && window.y >= d.y && window.x + window.w <= d.x + d.w &&
               window.y + window.h <= d.y + d.h;
    });
}

Result<WindowState> LoadWindowState(const std::string& path) {
    std::ifstream in(path);
    if (!in) return Result<WindowState>::Fail("no window state in " + path);
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    const auto number = [&json](const char* key) { return json.contains(key) && json[key].is_number_integer(); };
    if (json.is_discarded() || !json.is_object() || !number("x") || !number("y") || !number("width") ||
        !number("height"))
        return Result<WindowState>::Fail("the window state in " + path + " is not readable");
    WindowState state;
    state.rect = {json["x"].get<int>(), json["y"].get<int>(), json["width"].get<int>(), json["height"].get<int>()};
    // Optional, unlike the four numbers: a file without it loads as windowed.
    state.fullscreen = json.value("fullscreen", false);
    return state;
}

Status SaveWindowState(const std::string& path, const WindowState& state) {
    const nlohmann::json json = {{"x", state.rect.x},          {"y", state.rect.y},
                                 {"width", state.rect.w},      {"height", state.rect.h},
                                 {"fullscreen", state.fullscreen}};
    std::ofstream out(path, std::ios::trunc);
    out << json.dump(2) << "\n";
    // A file that failed to open also leaves the stream in a failed state, so this one test covers
    // both.
    if (!out) return Fail("cannot write the window state to " + path);
    return Ok();
}

}  // namespace eng
