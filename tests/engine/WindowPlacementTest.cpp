#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/WindowPlacement.h"

namespace eng {
void PrintTo(const WindowRect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.w << "x" << r.h; }
}  // namespace eng

namespace {
using eng::WindowRect;

TEST(WindowPlacementTest, TheFirstWindowFitsTheUsableAreaAt9To16AndIsCentred) {
    struct Case {
        WindowRect usable;
        WindowRect expected;
    };
    const Case cases[] = {
        // A 1366 x 768 laptop with a 27-pixel top panel: smaller than 540 x 960, title bar on screen.
        {{0, 27, 1366, 741}, {486, 67, 394, 701}},
        {{0, 0, 1920, 1040}, {690, 60, 540, 960}},                // a 1080p desktop: the full size
        {{1920, 0, 2560, 1400}, {2930, 240, 540, 960}},           // a second display, right of the first
        {{0, 0, 600, 2000}, {30, 540, 540, 960}},                 // narrow and tall: still the full size
        {{0, 0, 400, 2000}, {0, 664, 400, 711}},                  // narrower than 540: the width decides
    };
    for (const Case& c : cases) {
        const WindowRect r = eng::FirstWindow(c.usable);
        EXPECT_EQ(r, c.expected);
        EXPECT_GE(r.y - eng::kTitleBarAllowance, c.usable.y);
        EXPECT_LE(r.y + r.h, c.usable.y + c.usable.h);
        EXPECT_LE(r.x + r.w, c.usable.x + c.usable.w);
    }
}

TEST(WindowPlacementTest, ARememberedWindowIsPutBackOnlyWhereItFitsADisplay) {
    const std::vector<WindowRect> displays{{0, 27, 1366, 741}, {1366, 0, 1920, 1080}};
    EXPECT_TRUE(eng::FitsADisplay({100, 60, 394, 701}, displays));
    EXPECT_TRUE(eng::FitsADisplay({1500, 50, 540, 960}, displays));
    EXPECT_FALSE(eng::FitsADisplay({100, -96, 540, 960}, displays)) << "title bar off screen";
    EXPECT_FALSE(eng::FitsADisplay({1200, 60, 394, 701}, displays)) << "across two displays";
    EXPECT_FALSE(eng::FitsADisplay({4000, 60, 394, 701}, displays)) << "a display that is gone";
    EXPECT_FALSE(eng::FitsADisplay({100, 60, 100, 200}, displays)) << "below the minimum size";
}

TEST(WindowPlacementTest, TheStateFileRoundTripsAndAnUnreadableOneIsRefused) {
    const auto dir = std::filesystem::temp_directory_path() / "vb-window-state";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "window.json").string();
    ASSERT_TRUE(eng::SaveWindowState(path, {{12, 34, 450, 800}, true}));
    const eng::Result<eng::WindowState> loaded = eng::LoadWindowState(path);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->rect, (WindowRect{12, 34, 450, 800}));
    EXPECT_TRUE(loaded->fullscreen);

    for (const char* text : {"", "not json", "[1,2]", "{\"x\":1,\"y\":2,\"width\":\"wide\",\"height\":3}"}) {
        std::ofstream(path, std::ios::trunc) << text;
        EXPECT_FALSE(eng::LoadWindowState(path)) << text;
    }
    EXPECT_FALSE(eng::LoadWindowState((dir / "missing.json").string()));
    std::filesystem::remove_all(dir);
}
}  // namespace
