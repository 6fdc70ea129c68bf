/*
 * Feeds scripted pointer paths to a SwipeController frame by frame and compares the commands it
 * returns, and their order, with an expected text. EventsOf turns a frame of a path into input
 * events, and Gesture passes them through Input to HandleInput. The commands carry names, which
 * Gesture joins with spaces within a frame and with bars between frames. The commands and the band
 * are set before the first frame. The table of paths is run once as touch and once as mouse, and
 * both must give the same text.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/BrixelState.h"
#include "game/EndDragYCommand.h"
#include "game/MoveLeftCommand.h"
#include "game/MoveRightCommand.h"
#include "game/RotateCommand.h"
#include "game/StartDragYCommand.h"
#include "pieces/SwipeController.h"

namespace {

using eng::InputEvent;
using Type = InputEvent::Type;
constexpr float kDt = 1.f / 60.f;

// Selects the family of events that EventsOf produces, so one path can be played by either kind of
// pointer.
enum class Device { Touch, Mouse };

// One frame of a pointer path: press, move, release, cancel (touch only) or
// nothing, at a point in screen pixels with the origin at the bottom left.
struct Frame {
    // With '-' the position is ignored and only `dt` counts, which lets a path pass time without
    // an event.
    char what;  // 'd' 'm' 'u' 'c' '-'
    float x = 0.f;
    float y = 0.f;
    float dt = kDt;
};

std::vector<InputEvent> EventsOf(const Frame& f, Device device) {
    InputEvent e;
    // Paths and the band measure y upwards while events measure it downwards, so y is flipped
    // here. Without the flip, a drag down would be read as a drag up.
    e.position = {f.x, eng::Input::kScreenHeight - f.y};  // events come top-left
    const bool touch = device == Device::Touch;
    switch (f.what) {
    case 'd': e.type = touch ? Type::TouchDown : Type::MouseDown; break;
    case 'm': e.type = touch ? Type::TouchMove : Type::MouseMove; break;
    case 'u': e.type = touch ? Type::TouchUp : Type::MouseUp; break;
    // A cancel gives a touch event whatever the device, so paths with 'c' are meant for touch
    // only.
    case 'c': e.type = Type::TouchCancel; break;
    default: return {};
    }
    return {e};
}

// The tests cast the returned commands to this type without a check. That holds because each slot
// of the controller is bound to a NamedCommand.
class NamedCommand : public Pelwick::Command {
public:
    explicit NamedCommand(std::string n) : name(std::move(n)) {}
    std::string name;
};

// Every slot filled with a command that names itself.
struct AllSlots {
    // The order is tied to the indexes in Bind. If a name moved without its index, a right command
    // would be reported under a wrong name.
    std::array<NamedCommand, 11> commands{NamedCommand{"startSwipe"}, NamedCommand{"startDragX"},
                                          NamedCommand{"startDragY"}, NamedCommand{"endDragX"},
                                          NamedCommand{"endDragY"},   NamedCommand{"endSwipe"},
                                          NamedCommand{"tap"},        NamedCommand{"swipeLeft"},
                                          NamedCommand{"swipeRight"}, NamedCommand{"swipeUp"},
                                          NamedCommand{"swipeDown"}};
    // The controller is given the addresses of the array elements, so this object must stay in
    // place and outlive the controller's use of it.
    void Bind(SwipeController& sc) const {
        sc.AssignStartSwipeCommand(&commands[0]);
        sc.AssignStartDragXCommand(&commands[1]);
        sc.AssignStartDragYCommand(&commands[2]);
        sc.AssignEndDragXCommand(&commands[3]);
        sc.AssignEndDragYCommand(&commands[4]);
        sc.AssignEndSwipeCommand(&commands[5]);
        sc.AssignTapCommand(&commands[6]);
        sc.AssignSwipeLeftCommand(&commands[7]);
        sc.AssignSwipeRightCommand(&commands[8]);
        sc.AssignSwipeUpCommand(&commands[9]);
        sc.AssignSwipeDownCommand(&commands[10]);
    }
};

// The well's band as the game field sets it: full width, y from 400 to 1400.
void UseBand(SwipeController& sc) { sc.SetBounds(0.f, 400.f, eng::Input::kScreenWidth, 1000.f); }

// Commands of each frame that emitted any, "a b | c".
std::string Gesture(const std::vector<Frame>& path, Device device) {
    // Each path gets its own controller and input, so no half-finished gesture carries over. The
    // slots are declared before the controller and therefore destroyed after it.
    AllSlots slots;
    SwipeController sc;
    slots.Bind(sc);
    UseBand(sc);
    eng::Input input;
    std::string out;
    for (const Frame& f : path) {
        // This runs even when the frame has no events, so that HandleInput is still called and
        // sees the time given by `dt`.
        input.BeginFrame(EventsOf(f, device));
        std::string frame;
        for (const Pelwick::Command* c : sc.HandleInput(input, f.dt))
            frame += (frame.empty() ? "" : " ") + static_cast<const NamedCommand*>(c)->name;
        // Frames that give no command leave no trace in the text, so the bars separate only frames
        // that gave some.
        if (!frame.empty()) out += (out.empty() ? "" : " | ") + frame;
    }
    return out;
}

// A step needs more than 80 pixels sideways or more than 50 vertically, measured from where the
// last step fired. In the slow drag from 540, x 590 is too near, 640 fires, 690 is only 50 further
// and 740 fires again. A frame that passes both limits at once, as 81 by 81 does, gives no step.
// In the timeout path a wait of exactly 160 s still keeps the drag, and the ordinary frame after
// it passes the limit.
struct PathCase {
    const char* name;
    std::vector<Frame> path;
    const char* expected;
};

// Starts at (540, 900), well inside the band.
const std::vector<PathCase> kPaths = {
    {"tap inside", {{'d', 540, 900}, {'u', 540, 900}}, "startSwipe | tap"},
    {"exactly 80 sideways is no step", {{'d', 540, 900}, {'m', 460, 900}, {'u', 460, 900}}, "startSwipe | tap"},
    {"exactly 50 down is no step", {{'d', 540, 900}, {'m', 540, 850}, {'u', 540, 850}}, "startSwipe | tap"},
    {"long press is a tap", {{'d', 540, 900}, {'-', 0, 0, 200.f}, {'u', 540, 900}}, "startSwipe | tap"},
    {"press outside the band is ignored until lifted",
     {{'d', 540, 300}, {'m', 540, 900}, {'m', 800, 900}, {'u', 800, 900}}, ""},
    {"released outside the band: no tap", {{'d', 540, 420}, {'m', 540, 380}, {'u', 540, 380}}, "startSwipe"},
    {"81 right is a step", {{'d', 540, 900}, {'m', 621, 900}, {'u', 621, 900}},
     "startSwipe | startDragX swipeRight | endDragX endSwipe"},
    {"81 left is a step", {{'d', 540, 900}, {'m', 459, 900}, {'u', 459, 900}},
     "startSwipe | startDragX swipeLeft | endDragX endSwipe"},
    {"51 down is a step", {{'d', 540, 900}, {'m', 540, 849}, {'u', 540, 849}},
     "startSwipe | startDragY swipeDown | endDragY endSwipe"},
    {"51 up starts the vertical drag too", {{'d', 540, 900}, {'m', 540, 951}, {'u', 540, 951}},
     "startSwipe | startDragY swipeUp | endDragY endSwipe"},
    {"81 by 81 in one frame is no step", {{'d', 540, 900}, {'m', 621, 819}, {'u', 621, 819}}, "startSwipe | tap"},
    {"down then sideways ends the fall before the move",
     {{'d', 540, 900}, {'m', 540, 840}, {'m', 630, 840}, {'u', 630, 840}},
     "startSwipe | startDragY swipeDown | startDragX endDragY swipeRight | endDragX endSwipe"},
    {"sideways then down ends the horizontal drag",
     {{'d', 540, 900}, {'m', 630, 900}, {'m', 630, 840}, {'u', 630, 840}},
     "startSwipe | startDragX swipeRight | startDragY endDragX swipeDown | endDragY endSwipe"},
    {"slow drag steps from where the last step fired",
     {{'d', 540, 900}, {'m', 590, 900}, {'m', 640, 900}, {'m', 690, 900}, {'m', 740, 900}, {'u', 740, 900}},
     "startSwipe | startDragX swipeRight | swipeRight | endDragX endSwipe"},
    {"a stepped gesture back at its start is no tap",
     {{'d', 540, 900}, {'m', 630, 900}, {'m', 540, 900}, {'u', 540, 900}},
     "startSwipe | startDragX swipeRight | swipeLeft | endDragX endSwipe"},
    {"160 s without a step keeps the drag", {{'d', 540, 900}, {'m', 540, 840}, {'-', 0, 0, 160.f}, {'u', 540, 840}},
     "startSwipe | startDragY swipeDown | endDragY endSwipe"},
    {"more than 160 s ends the drags, and the release is then a tap",
     {{'d', 540, 900}, {'m', 540, 840}, {'-', 0, 0, 160.f}, {'-'}, {'u', 540, 840}},
     "startSwipe | startDragY swipeDown | endDragY | tap"},
};

TEST(SwipeControllerTest, PointerPathsGiveTheirCommandsByTouchAndByMouse) {
    for (const PathCase& k : kPaths) {
        // Each failure names the device and the path, since the same expected text is checked
        // twice.
        EXPECT_EQ(Gesture(k.path, Device::Touch), k.expected) << "touch: " << k.name;
        EXPECT_EQ(Gesture(k.path, Device::Mouse), k.expected) << "mouse: " << k.name;
    }
}

TEST(SwipeControllerTest, CancelledTouchEndsTheGestureLikeARelease) {
    EXPECT_EQ(Gesture({{'d', 540, 900}, {'m', 630, 900}, {'c', 630, 900}}, Device::Touch),
              "startSwipe | startDragX swipeRight | endDragX endSwipe");
    // With no step made, a cancel gives a tap, just as lifting the finger in the same place would.
    EXPECT_EQ(Gesture({{'d', 540, 900}, {'c', 540, 900}}, Device::Touch), "startSwipe | tap");
}

TEST(SwipeControllerTest, MouseClickWithinOneFrameIsATapWhereItWasMade) {
    // The band runs from y 400 to 1400, so a click at 900 lies inside it and one at 300 below it,
    // where it must give nothing.
    const std::vector<std::pair<float, std::string>> clicks = {{900.f, "startSwipe tap"}, {300.f, ""}};
    for (const auto& [y, expected] : clicks) {
        AllSlots slots;
        SwipeController sc;
        slots.Bind(sc);
        UseBand(sc);
        eng::Input input;
        InputEvent down, up;
        down.type = Type::MouseDown;
        up.type = Type::MouseUp;
        down.position = up.position = {540.f, eng::Input::kScreenHeight - y};
        // Press and release arrive in the same frame, which Gesture cannot produce because it
        // sends at most one event per frame. A single HandleInput call must therefore return the
        // commands of both, "startSwipe tap" without a bar.
        input.BeginFrame({down, up});
        std::string got;
        for (const Pelwick::Command* c : sc.HandleInput(input, kDt))
            got += (got.empty() ? "" : " ") + static_cast<const NamedCommand*>(c)->name;
        EXPECT_EQ(got, expected) << "click at y " << y;
        // The gesture must be closed within that same call; if it stayed open, the controller
        // would still be in a gesture with the button already up.
        EXPECT_FALSE(sc.IsStarted());
    }
}

}  // namespace
