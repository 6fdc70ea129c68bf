/*
 * Reads the pointer once per frame and turns its movement into a list of commands. A press inside
 * the bounds opens a gesture, later frames compare the pointer with the last anchor point, and a
 * release closes it. The drag flags carry the state between frames: they decide when a drag start
 * or end is emitted and whether a release counts as a tap.
 */
#include "pieces/SwipeController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

void SwipeController::Start() {
    startSwipePosition = {0.f, 0.f};
    Reset();
}

void SwipeController::Reset() { Reset(node().engine().input()); }

void SwipeController::Reset(const eng::Input& input) {
    startSwipePosition = PointerPosition(input);
    idleTime = 0.f;
}

// Falls back to the mouse even when no button is held, so a reset outside a gesture still gets a
// point.
eng::Vec2 SwipeController::PointerPosition(const eng::Input& input) {
    return input.TouchCount() > 0 ? input.Touches().front().position : input.MousePosition();
}

SwipeController::CommandList SwipeController::HandleInput() {
    eng::Engine& engine = node().engine();
    return HandleInput(engine.input(), engine.clock().deltaTime);
}

SwipeController::CommandList SwipeController::HandleInput(const eng::Input& input, float deltaTime) {
    CommandList commands;
    const eng::Touch* touch = input.TouchCount() > 0 ? &input.Touches().front() : nullptr;

    // The mouse counts in the frames of its press and release too, so a click
    // whose press and release fall into one frame is still seen where it was
    // made, and a release is judged where the button came up, like a touch.
    eng::Vec2 p;
    if (touch != nullptr) p = touch->position;
    else if (input.GetMouseButton() || input.GetMouseButtonDown() || input.GetMouseButtonUp())
        p = input.MousePosition();
    // The origin doubles as "no pointer this frame", so the last real position survives for the
    // bounds test in EndSwipe.
    if (p != eng::Vec2{}) endSwipePosition = p;

    auto append = [&commands](const CommandList& more) { commands.insert(commands.end(), more.begin(), more.end()); };

    // Press is tested before release, so a click within one frame yields the start command and
    // then the tap.
    if (input.GetMouseButtonDown() && !isStarted && bounds.Contains(p)) append(StartSwipe(p));
    // A release returns before the distance test, so movement in that last frame fires no step.
    if (input.GetMouseButtonUp() && isStarted) {
        append(EndSwipe());
        return commands;
    }
    if (touch != nullptr && touch->phase == eng::TouchPhase::Began && !isStarted && bounds.Contains(p))
        append(StartSwipe(p));
    if (touch != nullptr && (touch->phase == eng::TouchPhase::Ended || touch->phase == eng::TouchPhase::Cancelled) &&
        isStarted) {
        append(EndSwipe());
        return commands;
    }
    if (!isStarted) return commands;

    const float dx = p.x - startSwipePosition.x;
    const float dy = p.y - startSwipePosition.y;
    idleTime += deltaTime;

    // Both tests are strict, and an exact diagonal fires neither axis. With the anchor at x 100
    // and the pointer at 190, dx is 90, which beats 80: one right step fires and the anchor
    // becomes 190. The excess is not carried over, so a jump of 200 pixels in one frame is still
    // one step.
    if (std::abs(dx) > swipeDistX && std::abs(dx) > std::abs(dy)) {
        Reset(input);
        if (!isDraggedX) TryAddCommand(startDragXCommand, commands);
        isDraggedX = true;
        // Changing axis closes the other drag before the step command, so at most one drag stays
        // open.
        if (isDraggedY) {
            TryAddCommand(endDragYCommand, commands);
            isDraggedY = false;
        }
        TryAddCommand(dx < 0.f ? swipeLeftCommand : swipeRightCommand, commands);
    } else if (std::abs(dy) > swipeDistY && std::abs(dy) > std::abs(dx)) {
        Reset(input);
        if (!isDraggedY) TryAddCommand(startDragYCommand, commands);
        isDraggedY = true;
        if (isDraggedX) {
            TryAddCommand(endDragXCommand, commands);
            isDraggedX = false;
        }
        TryAddCommand(dy < 0.f ? swipeDownCommand : swipeUpCommand, commands);
    } else if (idleTime > IDLE_LIMIT) {
        if (isDraggedX) {
            TryAddCommand(endDragXCommand, commands);
            isDraggedX = false;
        }
        if (isDraggedY) {
            TryAddCommand(endDragYCommand, commands);
            isDraggedY = false;
        }
    }
    return commands;
}

SwipeController::CommandList SwipeController::StartSwipe(eng::Vec2 position) {
    isStarted = true;
    startSwipePosition = position;
    idleTime = 0.f;
    CommandList commands;
    TryAddCommand(startSwipeCommand, commands);
    return commands;
}

SwipeController::CommandList SwipeController::EndSwipe() {
    // Must be read before the flags are cleared below.
    const bool tap = !isDraggedX && !isDraggedY;
    CommandList commands;
    if (isDraggedX) TryAddCommand(endDragXCommand, commands);
    if (isDraggedY) TryAddCommand(endDragYCommand, commands);
    isDraggedX = isDraggedY = isStarted = false;
    if (bounds.Contains(endSwipePosition)) TryAddCommand(tap ? tapCommand : endSwipeCommand, commands);
    return commands;
}

void SwipeController::TryAddCommand(const Pelwick::Command* command, CommandList& commands) {
    if (command != nullptr) commands.push_back(command);
}
