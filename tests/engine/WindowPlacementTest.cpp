/*
 * Checks where a window is put on the available displays, how small it may get, and how its
 * remembered state is parsed, saved and loaded. Rectangles describe the client area, while a
 * display has to hold the client plus the frame around it, so the expected numbers contain both.
 * Placement and parsing are tested as plain functions on values; just the last test touches the
 * disk, in a temporary directory of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/platform/WindowPlacement.h"

namespace eng {
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to be in the
// namespace of the types they print.
void PrintTo(const WindowRect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.w << "x" << r.h; }
void PrintTo(const WindowState& s, std::ostream* os) {
    PrintTo(s.rect, os);
    if (s.fullscreen) *os << " fullscreen";
}
}  // namespace eng

namespace {
using eng::FrameInsets;
using eng::WindowRect;
using eng::WindowState;

// 40 above for the title bar and 2 on the other sides: a framed window is 4 wider and 42 taller
// than its client.
constexpr FrameInsets kFrame{40, 2, 2, 2};

// Grows the client by the frame and tests it against the area. Touching edges count as inside: a
// client at y 67 has its frame at 27, just below a 27-pixel top bar.
bool FrameInside(const WindowRect& client, const WindowRect& area) {
    return client.x - kFrame.left >= area.x && client.y - kFrame.top >= area.y &&
           client.x + client.w + kFrame.right <= area.x + area.w &&
           client.y + client.h + kFrame.bottom <= area.y + area.h;
}

TEST(WindowPlacementTest, TheWindowOpensFullyVisibleOnEveryScreen) {
    const WindowRect fullHd{0, 0, 1920, 1080};
    const WindowRect laptopTopPanel{0, 27, 1366, 741};  // 1366 x 768 with a 27-pixel top bar
    const WindowRect laptopDock{0, 0, 1366, 720};       // and with a dock along the bottom
    const WindowRect right{1920, 0, 1280, 1024};        // a second display beside the first
    struct Case {
        const char* name;
        std::vector<WindowRect> displays;
        // Empty when there is no earlier state to restore.
        std::optional<WindowState> remembered;
        WindowState expected;
    };
    // Full HD traced: the height is 85 % of 1080 = 918 and the width 918 * 9 / 16 = 516, rounded
    // down. Framed that is 520 x 960; centred, the frame starts at (700, 60) and the client at
    // (702, 100). On the 400-wide screen the width is limited to 400 - 4 = 396, which gives the
    // height 704. A remembered window is moved and shrunk just as far as needed: at most 1366 - 2
    // - 393 = 971 for x, at least 27 + 40 = 67 for y, at most 741 - 42 = 699 for the height. If
    // its centre is on no display, the default place is used but fullscreen is kept.
    const Case cases[] = {
        {"full HD: 85 % of the usable height, 9 : 16, centred", {fullHd}, {}, {{702, 100, 516, 918}}},
        {"4K: no cap, the window grows with the screen", {{0, 0, 3840, 2160}}, {}, {{1404, 181, 1032, 1836}}},
        {"1366 x 768 with a top bar: shrunk, title bar below the bar", {laptopTopPanel}, {}, {{506, 102, 353, 629}}},
        {"1366 x 768 with a dock", {laptopDock}, {}, {{511, 73, 344, 612}}},
        {"tall portrait screen: the width decides", {{0, 0, 1080, 1920}}, {}, {{81, 163, 918, 1632}}},
        {"narrow screen: the width decides", {{0, 0, 400, 2000}}, {}, {{2, 667, 396, 704}}},
        {"small screen", {{0, 0, 800, 480}}, {}, {{285, 55, 229, 408}}},
        {"no display reported", {}, {}, {{2, 40, 540, 960}}},
        {"remembered place kept", {fullHd}, WindowState{{100, 60, 450, 800}, true}, {{100, 60, 450, 800}, true}},
        {"remembered on the second display", {fullHd, right}, WindowState{{2200, 100, 500, 888}},
         {{2200, 100, 500, 888}}},
        {"partly off the right and the top: moved in", {laptopTopPanel}, WindowState{{1100, 0, 393, 699}},
         {{971, 67, 393, 699}}},
        {"title bar above the screen (y = -96): moved down and shrunk", {laptopTopPanel},
         WindowState{{413, -96, 540, 960}}, {{413, 67, 540, 699}}},
        {"dragged below the minimum: grown to it", {fullHd}, WindowState{{300, 300, 50, 50}},
         {{300, 300, 225, 400}}},
        {"centre on no display (a display was unplugged)", {fullHd}, WindowState{{2200, 100, 500, 888}, true},
         {{702, 100, 516, 918}, true}},
        {"nonsense size", {fullHd}, WindowState{{100, 100, 0, 700}}, {{702, 100, 516, 918}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowState got = eng::PlaceWindow(c.displays, c.remembered, kFrame);
        EXPECT_EQ(got, c.expected);
        // Without a display there is no area to be inside of.
        if (c.displays.empty()) continue;
        // One display has to hold the whole frame; lying across two does not count.
        EXPECT_TRUE(std::any_of(c.displays.begin(), c.displays.end(),
                                [&](const WindowRect& d) { return FrameInside(got.rect, d); }))
            << "the title bar or an edge is off screen";
        // A remembered size may have any shape, so the ratio is checked for fresh windows alone.
        // The tolerance covers rounding to whole pixels: 353 x 629 gives 8.98 instead of 9.
        if (!c.remembered) {
            EXPECT_NEAR(got.rect.w * 16.0 / got.rect.h, 9.0, 0.03) << "keeps 9 : 16";
        }
    }
}

TEST(WindowPlacementTest, TheMinimumNeverExceedsWhatTheScreenHolds) {
    EXPECT_EQ(eng::MinimumWindowSize({0, 0, 1920, 1080}, kFrame), (WindowRect{0, 0, 225, 400}));
    // 300 - 42 leaves 258 for the client height, less than the usual 400, and the width follows as
    // 258 * 9 / 16 = 145, rounded down.
    EXPECT_EQ(eng::MinimumWindowSize({0, 0, 400, 300}, kFrame), (WindowRect{0, 0, 145, 258}));
}

TEST(WindowPlacementTest, TheStateFileIsReadDefensively) {
    // The expected state is position first, then width and height, so the swapped keys also show
    // that values are matched by name.
    EXPECT_EQ(*eng::ParseWindowState(R"({"height": 700, "width": 400, "x": -20, "y": 2, "scale": 2})"),
              (WindowState{{-20, 2, 400, 700}, false}))
        << "any order, unknown keys and no fullscreen are fine";
    const char* damaged[] = {
        "",
        "not json",
        "[1,2]",
        R"({"x": 1, "y": 2, "width": 400})",                                       // incomplete
        R"({"x": 1, "y": 2, "width": "wide", "height": 700})",                     // not a number
        R"({"x": 1, "y": 2, "width": 400.5, "height": 700})",                      // not whole
        R"({"x": 1, "y": 2, "width": 400, "height": 99999999999999})",             // beyond any screen
        R"({"x": 1, "y": 2, "width": -400, "height": 700})",                       // negative size
        R"({"x": 1, "y": 2000000000, "width": 400, "height": 700})",               // absurdly far
        R"({"x": -9223372036854775808, "y": 2, "width": 400, "height": 700})",    // the least int64, no negation
        R"({"x": 1, "y": -9223372036854775808, "width": 400, "height": 700})",
        R"({"x": 9223372036854775807, "y": 2, "width": 400, "height": 700})",
        R"({"x": 1, "y": 2, "width": 400, "height": 700, "fullscreen": 2})",       // not a flag
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* text : damaged) EXPECT_FALSE(eng::ParseWindowState(text)) << text;
}

TEST(WindowPlacementTest, TheStateFileRoundTripsAndAnOversizedOneIsIgnored) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("vb-window-state-" + std::to_string(getpid()));
    // Files left by an earlier process with the same id would spoil the check that nothing can be
    // loaded yet.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "window.json").string();
    EXPECT_FALSE(eng::LoadWindowState(path)) << "no file yet";
    const WindowState state{{12, 34, 450, 800}, true};
    ASSERT_TRUE(eng::SaveWindowState(path, state));
    const eng::Result<WindowState> loaded = eng::LoadWindowState(path);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(*loaded, state);
    // No temporary file may stay beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // Appending spaces leaves the JSON valid, so the refusal below comes from the size and not
    // from the content.
    std::ofstream(path, std::ios::app) << std::string(10000, ' ');
    EXPECT_FALSE(eng::LoadWindowState(path));
    // Saving reports failure when the directory does not exist; it does not create it.
    EXPECT_FALSE(eng::SaveWindowState((dir / "missing" / "window.json").string(), state));
    std::filesystem::remove_all(dir);
}
}  // namespace
