// The window backend on SDL's dummy video driver: a 1024 x 768 display with no
// real window, enough to see where the window goes and what input becomes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/WindowPlacement.h"
#include "engine/backend/sdl/SdlWindowBackend.h"

namespace {
namespace fs = std::filesystem;

class SdlWindowTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("vb-sdl-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::string state = (dir / "window.json").string();

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Platform::SetDataDir(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Opens and closes a window; the state it leaves behind.
    eng::WindowState OpenAndClose() {
        { eng::SdlWindowBackend window(540, 960, "test", "org.dunwhistle.VitrellBlocks"); }
        const eng::Result<eng::WindowState> saved = eng::LoadWindowState(state);
        EXPECT_TRUE(saved) << saved.error();
        return saved ? *saved : eng::WindowState{};
    }
};

TEST_F(SdlWindowTest, TheWindowFitsTheDisplayAndItsPlaceIsKeptWhereItStillFits) {
    SDL_Rect usable;
    ASSERT_EQ(SDL_VideoInit(nullptr), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    SDL_VideoQuit();
    const eng::WindowRect first = eng::FirstWindow({usable.x, usable.y, usable.w, usable.h});

    EXPECT_EQ(OpenAndClose().rect, first) << "a first start on a " << usable.w << " x " << usable.h << " display";

    ASSERT_TRUE(eng::SaveWindowState(state, {{10, 50, 300, 540}, false}));
    EXPECT_EQ(OpenAndClose().rect, (eng::WindowRect{10, 50, 300, 540})) << "a place that fits is put back";

    ASSERT_TRUE(eng::SaveWindowState(state, {{10, 50, 300, 540}, true}));
    const eng::WindowState fullscreen = OpenAndClose();
    EXPECT_TRUE(fullscreen.fullscreen);
    EXPECT_EQ(fullscreen.rect, (eng::WindowRect{10, 50, 300, 540})) << "the windowed place survives fullscreen";

    ASSERT_TRUE(eng::SaveWindowState(state, {{10, -96, 540, 960}, false}));
    EXPECT_EQ(OpenAndClose().rect, first) << "a place off the screen is not";
}

TEST_F(SdlWindowTest, WasdAreTheArrowKeys) {
    eng::SdlWindowBackend window(540, 960, "test");
    const SDL_Keycode keys[] = {SDLK_a, SDLK_d, SDLK_w, SDLK_s, SDLK_LEFT};
    for (SDL_Keycode key : keys) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    std::vector<eng::InputEvent> events;
    window.PollEvents(events);
    std::vector<eng::Key> got;
    for (const eng::InputEvent& e : events)
        if (e.type == eng::InputEvent::Type::KeyDown) got.push_back(e.key);
    EXPECT_EQ(got, (std::vector<eng::Key>{eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down, eng::Key::Left}));
}
}  // namespace
