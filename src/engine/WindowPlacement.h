#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace eng {

// A window's client area in desktop pixels, or a display's usable area (the
// desktop without its panels and docks).
struct WindowRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowState {
    WindowRect rect;  // the windowed geometry, also while fullscreen
    bool fullscreen = false;
};

// The smallest window the game may be shrunk to (9 : 16, readable).
inline constexpr int kMinWindowWidth = 270;
inline constexpr int kMinWindowHeight = 480;
// Room kept above the client area for a title bar, which the usable area
// does not subtract.
inline constexpr int kTitleBarAllowance = 40;

// The first window on a display: the largest 9 : 16 size up to `largest`
// that fits the usable area with the title bar, centred in it.
[[nodiscard]] WindowRect FirstWindow(const WindowRect& usable, int largestW = 540, int largestH = 960);
// Whether a remembered window lies fully inside the usable area of one of
// the displays (it is put back only then) and is at least the minimum size.
[[nodiscard]] bool FitsADisplay(const WindowRect& window, const std::vector<WindowRect>& usable);

// The window state file of the data folder: a small JSON object.
[[nodiscard]] Result<WindowState> LoadWindowState(const std::string& path);
[[nodiscard]] Status SaveWindowState(const std::string& path, const WindowState& state);

}  // namespace eng
