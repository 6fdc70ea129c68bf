#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/core/Math.h"

namespace Pelwick {
class Command;
}

// Turns one finger (the first touch, or the mouse with its primary button)
// into gesture commands, one list per frame: a tap, sideways steps of more
// than swipeDistX pixels, vertical steps of more than swipeDistY pixels, and
// the starts and ends of horizontal and vertical drags. Every step measures
// from where the pointer was when the previous one fired.
//
// Positions are logical screen pixels, origin bottom left, y up; thresholds
// are raw pixel counts. The slots hold commands owned by whoever binds them
// (the game field); an empty slot emits nothing.
class SwipeController : public eng::Behaviour<SwipeController> {
public:
    using CommandList = std::vector<const Pelwick::Command*>;

    bool isStarted = false;
    bool isDraggedX = false;
    bool isDraggedY = false;
    // Screen points; the depth of a pointer position is always 0.
    eng::Vec2 startSwipePosition;
    eng::Vec2 endSwipePosition;  // the last pointer position that was not the origin
    float idleTime = 0.f;        // seconds since the gesture started or the last step
    float swipeDistX = 80.f;
    float swipeDistY = 50.f;

    const Pelwick::Command* startSwipeCommand = nullptr;
    const Pelwick::Command* startDragXCommand = nullptr;
    const Pelwick::Command* startDragYCommand = nullptr;
    const Pelwick::Command* endDragXCommand = nullptr;
    const Pelwick::Command* endDragYCommand = nullptr;
    const Pelwick::Command* endSwipeCommand = nullptr;
    const Pelwick::Command* tapCommand = nullptr;
    const Pelwick::Command* swipeLeftCommand = nullptr;
    const Pelwick::Command* swipeRightCommand = nullptr;
    const Pelwick::Command* swipeUpCommand = nullptr;
    const Pelwick::Command* swipeDownCommand = nullptr;

    // Where a gesture may start and where a tap must end; the whole screen
    // until the game field narrows it.
    eng::Rect bounds{0.f, 0.f, eng::Input::kScreenWidth, eng::Input::kScreenHeight};

    [[nodiscard]] bool IsStarted() const { return isStarted; }

    // The next step is measured from the current pointer position. The
    // no-argument forms here and of HandleInput read the engine that owns the
    // controller's object (its input and its game-time frame step).
    void Reset();
    void Reset(const eng::Input& input);

    void AssignStartSwipeCommand(const Pelwick::Command* command) { startSwipeCommand = command; }
    void AssignStartDragXCommand(const Pelwick::Command* command) { startDragXCommand = command; }
    void AssignStartDragYCommand(const Pelwick::Command* command) { startDragYCommand = command; }
    void AssignEndDragXCommand(const Pelwick::Command* command) { endDragXCommand = command; }
    void AssignEndDragYCommand(const Pelwick::Command* command) { endDragYCommand = command; }
    void AssignEndSwipeCommand(const Pelwick::Command* command) { endSwipeCommand = command; }
    void AssignTapCommand(const Pelwick::Command* command) { tapCommand = command; }
    void AssignSwipeLeftCommand(const Pelwick::Command* command) { swipeLeftCommand = command; }
    void AssignSwipeRightCommand(const Pelwick::Command* command) { swipeRightCommand = command; }
    void AssignSwipeUpCommand(const Pelwick::Command* command) { swipeUpCommand = command; }
    void AssignSwipeDownCommand(const Pelwick::Command* command) { swipeDownCommand = command; }

    void SetBounds(float x, float y, float width, float height) { bounds = {x, y, width, height}; }

    // The commands recognised this frame, in the order they are to run.
    [[nodiscard]] CommandList HandleInput();
    [[nodiscard]] CommandList HandleInput(const eng::Input& input, float deltaTime);

    // The start of a gesture at `position`.
    CommandList StartSwipe(eng::Vec2 position);
    // Ends the gesture: the open drags end, then a tap (no step fired, or the
    // drags were ended by the idle limit) or the swipe end, when the pointer
    // was last seen inside the bounds.
    CommandList EndSwipe();
    static void TryAddCommand(const Pelwick::Command* command, CommandList& commands);

    // Open drags end after this long without a step.
    static constexpr float IDLE_LIMIT = 160.f;

protected:
    void Start() override;

private:
    [[nodiscard]] static eng::Vec2 PointerPosition(const eng::Input& input);
};
