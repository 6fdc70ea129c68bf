#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace eng {

// A window's client area in desktop coordinates, or a display's usable area
// (the desktop without its panels and docks).
struct WindowRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const WindowRect&) const = default;
};

// Where the window's client area goes and whether it is fullscreen. The
// rectangle is always the windowed one, so leaving fullscreen returns there.
struct WindowState {
    WindowRect rect;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

// The room window decorations take around the client area.
struct FrameInsets {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The window's shape (9 : 16) and its size where no display can be measured,
// and the smallest size the game stays readable at.
inline constexpr int kWindowWidth = 540;
inline constexpr int kWindowHeight = 960;
inline constexpr int kMinWindowWidth = 225;
inline constexpr int kMinWindowHeight = 400;
// The first window's height, in percent of the usable height: large on any
// screen (a 4K one too), with room left around it.
inline constexpr int kFirstWindowSharePercent = 85;

// The largest client area of the roomy size's shape, at most the share of the
// usable height, that fits with its frame in the usable area, centred there.
[[nodiscard]] WindowRect FitWindow(const WindowRect& usable, const FrameInsets& frame, int roomyWidth = kWindowWidth,
                                   int roomyHeight = kWindowHeight);

// The smallest client size the window may be dragged to: the minimum, or the
// fitted size where the screen is smaller than that.
[[nodiscard]] WindowRect MinimumWindowSize(const WindowRect& usable, const FrameInsets& frame);

// The first window's place. `displays` are the usable areas of the displays,
// the primary first. A remembered place is kept on the display that holds its
// centre, shrunk to fit and moved until its frame is fully visible there; one
// whose centre is on no display, or that is not a sane size, gives way to the
// fitted place on the primary display (its fullscreen state is kept).
[[nodiscard]] WindowState PlaceWindow(const std::vector<WindowRect>& displays,
                                      const std::optional<WindowState>& remembered, const FrameInsets& frame,
                                      int roomyWidth = kWindowWidth, int roomyHeight = kWindowHeight);

// The window state file of the data folder: a small JSON object. A missing,
// oversized, damaged or implausible file is refused; writing goes through a
// file beside it that is renamed over, so a crash mid-write keeps the old one.
[[nodiscard]] Result<WindowState> ParseWindowState(const std::string& text);
[[nodiscard]] Result<WindowState> LoadWindowState(const std::string& path);
[[nodiscard]] Status SaveWindowState(const std::string& path, const WindowState& state);

}  // namespace eng
