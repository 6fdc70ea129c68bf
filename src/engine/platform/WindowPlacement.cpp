/*
 * Decides where the window opens and keeps that place between runs in a small JSON file.
 * LoadWindowState reads and checks the file, PlaceWindow adapts the remembered rectangle to the
 * displays present now or falls back to a fitted window, and SaveWindowState writes the same keys
 * back. Rectangles of windows describe the client area; the frame's insets are added around it
 * when it is held against a display's usable area.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/platform/RegularFile.h"
#include <nlohmann/json.hpp>

namespace eng {
namespace {
// Sizes and positions beyond these are a damaged file, not a desktop.
constexpr std::int64_t kLargestSize = 100000;
constexpr std::int64_t kFarthestPosition = 1000000;
// A real file is a few dozen bytes; anything much larger is not ours.
constexpr std::size_t kLargestFile = 4096;

struct Room {
    int w;
    int h;
};

Room RoomInside(const WindowRect& usable, const FrameInsets& frame) {
    // At least 1 each way, so a frame larger than the display does not give a zero or negative
    // room.
    return {std::max(1, usable.w - frame.left - frame.right), std::max(1, usable.h - frame.top - frame.bottom)};
}

bool Holds(const WindowRect& area, int x, int y) {
    // The far edges lie outside, so with displays side by side a point at x = 1920 belongs to the
    // one that starts there.
    return x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
}

bool SaneSize(std::int64_t w, std::int64_t h) { return w > 0 && h > 0 && w <= kLargestSize && h <= kLargestSize; }

// A client position moved so that the window and its frame lie inside the
// usable area; on a screen too small for both, the title bar's side wins.
int ClampClient(int client, int size, int areaStart, int areaSize, int before, int after) {
    const int highest = areaStart + areaSize - after - size;
    // The outer max wins when the two bounds cross. In an area from 0 to 1920 with borders of 8, a
    // client 800 wide asked for at 1500 lands at 1112, and one asked for at -50 lands at 8.
    return std::max(areaStart + before, std::min(client, highest));
}

// The largest client area of the shape, at most `percent` of the usable
// height, that fits with its frame in the usable area, centred there.
WindowRect Fit(const WindowRect& usable, const FrameInsets& frame, int roomyWidth, int roomyHeight, int percent) {
    const Room room = RoomInside(usable, frame);
    const int share = static_cast<int>(static_cast<std::int64_t>(usable.h) * percent / 100);
    // For a usable area of 1920 by 1080 without a frame, a shape of 400 by 800 and 50 percent, the
    // limits are 540, 1080 and 3840, so the height is 540 and the width 270. Multiplying before
    // dividing keeps the ratio from being cut to a whole number.
    const int h = std::max(16, std::min({share, room.h, room.w * roomyHeight / roomyWidth}));
    const int w = h * roomyWidth / roomyHeight;
    const int outerW = w + frame.left + frame.right;
    const int outerH = h + frame.top + frame.bottom;
    // The window is centred with its frame, then the insets lead from the outer corner to the
    // client's.
    return {usable.x + (usable.w - outerW) / 2 + frame.left, usable.y + (usable.h - outerH) / 2 + frame.top, w, h};
}
}  // namespace

WindowRect FitWindow(const WindowRect& usable, const FrameInsets& frame, int roomyWidth, int roomyHeight) {
    return Fit(usable, frame, roomyWidth, roomyHeight, kFirstWindowSharePercent);
}

WindowRect MinimumWindowSize(const WindowRect& usable, const FrameInsets& frame) {
    // What the whole usable area holds, not the first window's share of it.
    const WindowRect fitted = Fit(usable, frame, kWindowWidth, kWindowHeight, 100);
    // A display too small for the usual minimum lowers it to what was fitted. Only the size has a
    // meaning here.
    return {0, 0, std::min(kMinWindowWidth, fitted.w), std::min(kMinWindowHeight, fitted.h)};
}

WindowState PlaceWindow(const std::vector<WindowRect>& displays, const std::optional<WindowState>& remembered,
                        const FrameInsets& frame, int roomyWidth, int roomyHeight) {
    // Without a display to measure, the window takes the roomy size.
    WindowState place{displays.empty() ? WindowRect{frame.left, frame.top, roomyWidth, roomyHeight}
                                       : FitWindow(displays.front(), frame, roomyWidth, roomyHeight),
                      remembered && remembered->fullscreen};
    if (!remembered) return place;
    const WindowRect& r = remembered->rect;
    // Refusing the rectangle, here or below, still keeps the remembered fullscreen flag, which
    // place already carries.
    if (!SaneSize(r.w, r.h)) return place;
    const int centreX = r.x + r.w / 2;
    const int centreY = r.y + r.h / 2;
    const auto home =
        std::find_if(displays.begin(), displays.end(), [&](const WindowRect& d) { return Holds(d, centreX, centreY); });
    // A window whose centre is on none of the displays, as when its monitor is gone, opens at the
    // fallback place.
    if (home == displays.end()) return place;
    const Room room = RoomInside(*home, frame);
    const WindowRect least = MinimumWindowSize(*home, frame);
    WindowRect kept;
    // Width and height are clamped separately, so the player's own shape may survive. The size
    // comes first because ClampClient needs the final one.
    kept.w = std::clamp(r.w, least.w, room.w);
    kept.h = std::clamp(r.h, least.h, room.h);
    kept.x = ClampClient(r.x, kept.w, home->x, home->w, frame.left, frame.right);
    kept.y = ClampClient(r.y, kept.h, home->y, home->h, frame.top, frame.bottom);
    place.rect = kept;
    return place;
}

Result<WindowState> ParseWindowState(const std::string& text) {
    // The false turns off exceptions: malformed text gives a discarded value instead.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Result<WindowState>::Fail("not a JSON object");
    std::int64_t values[4] = {};
    const char* keys[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const auto it = json.find(keys[i]);
        if (it == json.end() || !it->is_number_integer())
            return Result<WindowState>::Fail(std::string("no whole number \"") + keys[i] + "\"");
        values[i] = it->get<std::int64_t>();
    }
    // Compared, never negated: INT64_MIN has no positive counterpart.
    const auto far = [](std::int64_t v) { return v < -kFarthestPosition || v > kFarthestPosition; };
    if (!SaneSize(values[2], values[3]) || far(values[0]) || far(values[1]))
        return Result<WindowState>::Fail("an implausible place or size");
    const auto fullscreen = json.find("fullscreen");
    if (fullscreen != json.end() && !fullscreen->is_boolean())
        return Result<WindowState>::Fail("\"fullscreen\" is not true or false");
    WindowState state;
    // The values stayed in 64 bits until the bounds were checked, so these casts lose nothing.
    state.rect = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                  static_cast<int>(values[3])};
    // A missing "fullscreen" key means windowed.
    state.fullscreen = fullscreen != json.end() && fullscreen->get<bool>();
    return state;
}

Result<WindowState> LoadWindowState(const std::string& path) {
    const SmallFile file = ReadSmallRegularFile(path, kLargestFile);
    if (file.outcome == SmallFile::Outcome::Missing) return Result<WindowState>::Fail("no window state in " + path);
    // file.why already begins with the path.
    if (file.outcome == SmallFile::Outcome::Refused)
        return Result<WindowState>::Fail("the window state " + file.why);
    Result<WindowState> state = ParseWindowState(file.bytes);
    if (!state) return Result<WindowState>::Fail("the window state in " + path + " is not readable: " + state.error());
    return state;
}

Status SaveWindowState(const std::string& path, const WindowState& state) {
    const nlohmann::json json = {{"x", state.rect.x},
                                 {"y", state.rect.y},
                                 {"width", state.rect.w},
                                 {"height", state.rect.h},
                                 {"fullscreen", state.fullscreen}};
    // Written in the same folder, so the rename stays within one filesystem and the old file
    // remains until it is replaced.
    const std::string temporary = path + ".tmp";
    {
        // The block closes the stream before the rename, so the buffered text is handed over
        // first.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << json.dump(2) << "\n")) return Fail("cannot write the window state to " + path);
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (!ec) return Ok();
    std::filesystem::remove(temporary, ec);
    return Fail("cannot write the window state to " + path);
}

}  // namespace eng
