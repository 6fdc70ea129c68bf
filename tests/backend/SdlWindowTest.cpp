// The window backend on SDL's dummy video driver: a 1024 x 768 display with no
// real window, enough to see where the window goes and what input becomes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/backend/sdl/SdlWindowPlace.h"

namespace {
namespace fs = std::filesystem;

// Gives each test an empty data directory of its own, where the window backend finds and leaves
// its files. The tests write a file there first, then build a backend and look at what it made of
// it.
class SdlWindowTest : public ::testing::Test {
protected:
    // Test name and process id together keep tests that run at the same time out of each other's
    // files. It must stay declared before state, which is built from it.
    fs::path dir = fs::temp_directory_path() /
                   ("vb-sdl-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                     + "-" + std::to_string(getpid()));
    std::string state = (dir / "window.json").string();

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Platform::SetDataDir(dir.string());
    }
    void TearDown() override {
        // The data directory is a static setting that outlives the fixture, so it is put back
        // before the directory is removed.
        eng::Platform::SetDataDir("");
        fs::remove_all(dir);
    }

    // Opens and closes a window; the state it leaves behind.
    eng::WindowState OpenAndClose() {
        { eng::SdlWindowBackend window(540, 960, "test", "org.dunwhistle.VitrellBlocks"); }
        // The window's block has ended by now, so whatever its destructor saves is already on
        // disk.
        const eng::Result<eng::WindowState> saved = eng::LoadWindowState(state);
        EXPECT_TRUE(saved) << saved.error();
        // A failed load is reported above and yields a default state, so the calling test goes on
        // to its other checks.
        return saved ? *saved : eng::WindowState{};
    }
};

TEST_F(SdlWindowTest, TheWindowFitsTheDisplayAndARememberedPlaceIsKeptFullyVisible) {
    SDL_Rect r;
    // Video is started here just to ask for the display's usable area, and shut down again before
    // the backend under test brings up its own.
    ASSERT_EQ(SDL_VideoInit(nullptr), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &r), 0) << SDL_GetError();
    SDL_VideoQuit();
    const std::vector<eng::WindowRect> usable{{r.x, r.y, r.w, r.h}};
    // The dummy driver tells no frame, so the guess stands.
    const eng::WindowRect first = eng::PlaceWindow(usable, {}, eng::kFrameGuess).rect;

    EXPECT_EQ(OpenAndClose().rect, first) << "a first start on a " << r.w << " x " << r.h << " display";
    EXPECT_EQ(OpenAndClose().rect, first) << "the second start opens where the first closed";

    ASSERT_TRUE(eng::SaveWindowState(state, {{10, 50, 300, 540}, false}));
    EXPECT_EQ(OpenAndClose().rect, (eng::WindowRect{10, 50, 300, 540})) << "a place that fits is put back";

    ASSERT_TRUE(eng::SaveWindowState(state, {{10, 50, 300, 540}, true}));
    const eng::WindowState fullscreen = OpenAndClose();
    EXPECT_TRUE(fullscreen.fullscreen);
    EXPECT_EQ(fullscreen.rect, (eng::WindowRect{10, 50, 300, 540})) << "the windowed place survives fullscreen";

    // The client area starts 96 above the screen and is 960 high on a display of 768, so moving it
    // is not enough: the height has to shrink as well. The horizontal place already fits and must
    // come back unchanged.
    ASSERT_TRUE(eng::SaveWindowState(state, {{10, -96, 540, 960}, false}));
    const eng::WindowRect rescued = OpenAndClose().rect;
    // The rectangle leaves out the window frame, so the title bar's top edge is y less the guessed
    // frame height.
    EXPECT_GE(rescued.y - eng::kFrameGuess.top, r.y) << "the title bar is moved back on screen";
    EXPECT_LE(rescued.y + rescued.h, r.y + r.h);
    EXPECT_EQ(rescued.x, 10);

    // The object is never closed, so it does not parse. The stream is a temporary and flushes at
    // the end of the statement, before the next window reads the file.
    std::ofstream(state, std::ios::trunc) << "{\"x\": 1";
    EXPECT_EQ(OpenAndClose().rect, first) << "a damaged file is ignored";
}

TEST_F(SdlWindowTest, LettersAndDigitsGoByPlaceAndTheNamedKeysByLabel) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        eng::Key key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_W, SDLK_w, eng::Key::W},
        {SDL_SCANCODE_A, SDLK_a, eng::Key::A},
        {SDL_SCANCODE_S, SDLK_s, eng::Key::S},
        {SDL_SCANCODE_D, SDLK_d, eng::Key::D},
        {SDL_SCANCODE_W, SDLK_z, eng::Key::W},  // AZERTY: the key labelled Z sits where W does
        {SDL_SCANCODE_Q, SDLK_a, eng::Key::Q},  // and the one labelled A where Q does
        {SDL_SCANCODE_M, SDLK_x, eng::Key::M},  // every letter goes by its place
        {SDL_SCANCODE_0, SDLK_0, eng::Key::Num0},
        {SDL_SCANCODE_7, SDLK_7, eng::Key::Num7},
        {SDL_SCANCODE_UP, SDLK_UP, eng::Key::Up},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, eng::Key::Return},
        {SDL_SCANCODE_F11, SDLK_F11, eng::Key::F11},
        {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, eng::Key::Back},
        {SDL_SCANCODE_F5, SDLK_F5, eng::Key::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::KeyFromSdl(c.scancode, c.keycode), c.key) << SDL_GetKeyName(c.keycode);

    // And through the window's event queue.
    eng::SdlWindowBackend window(540, 960, "test");
    // Picked by index: entry 4 is the W place labelled Z, entry 1 the plain A. Reordering the
    // table changes what is pushed and breaks the expected list below.
    for (const Case& c : {cases[4], cases[1]}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = c.scancode;
        e.key.keysym.sym = c.keycode;
        SDL_PushEvent(&e);
    }
    std::vector<eng::InputEvent> events;
    window.PollEvents(events);
    std::vector<eng::Key> got;
    // Opening a window can queue events of its own, so key presses alone are kept; their order
    // still counts.
    for (const eng::InputEvent& e : events)
        if (e.type == eng::InputEvent::Type::KeyDown) got.push_back(e.key);
    EXPECT_EQ(got, (std::vector<eng::Key>{eng::Key::W, eng::Key::A}));
}

TEST_F(SdlWindowTest, AVirtualControllersStickSteersAsTheDpadAndTheMappingsFileIsRead) {
    // Written before the backend is built, since the log is checked right after its constructor.
    std::ofstream(dir / "gamecontrollerdb.txt")
        << "03000000aa5500000000000000000000,Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
    // Clears lines of earlier tests, so that a match below can come from this backend alone.
    eng::Log::Clear();
    // The dummy video driver's window never has focus, and SDL drops a
    // controller's input while no window of the app has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    eng::SdlWindowBackend backend(540, 960, "test");
    const auto& lines = eng::Log::Lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.starts_with("Controller mappings read from"); }),
              lines.end());

    // Six axes, fifteen buttons and no hats: enough for SDL to treat the virtual device as a
    // standard game controller.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    std::vector<eng::InputEvent> events;
    // Puts the stick at x, lets SDL take in the new state, polls the backend and returns the pad
    // buttons that went down in this one call. The update must come between setting the axis and
    // polling, or the backend would see the old position.
    const auto poll = [&](Sint16 x) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickUpdate();
        events.clear();
        backend.PollEvents(events);
        std::vector<eng::PadButton> downs;
        for (const eng::InputEvent& e : events)
            if (e.type == eng::InputEvent::Type::PadDown) downs.push_back(e.pad);
        return downs;
    };
    poll(0);  // the controller's arrival
    // 6000 of 32767 is about 18 % of the stick's way; the -30000 below is about 92 % and counts as
    // a press to the left.
    EXPECT_TRUE(poll(6000).empty()) << "inside the dead zone";
    EXPECT_EQ(poll(-30000), std::vector<eng::PadButton>{eng::PadButton::DpadLeft});
    // The stick is still held to the left here, so the release looked for below can come from
    // nothing but the device going away.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    events.clear();
    backend.PollEvents(events);
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const eng::InputEvent& e) {
        return e.type == eng::InputEvent::Type::PadUp && e.pad == eng::PadButton::DpadLeft;
    })) << "unplugging releases what the stick held";
}
}  // namespace
