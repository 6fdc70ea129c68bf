#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "fx/FlyingRects.h"

namespace eng {
class Node;
}
class FlyingRects;

// The speed mechanic: turns the speed level into a fall interval, shows the
// level on a panel of segments, speeds the background up with it, and keeps
// the level in the save record (its `speedLevel`), so that it survives an
// interrupted round. One row removed by a piece raises the level, two to four
// lower it.
class SpeedChanger : public eng::Behaviour<SpeedChanger> {
public:
    // The panel's segments in order; segment i shows while i < the level.
    std::vector<eng::Ref<eng::Node>> speedSegments;
    // May be absent; its multiplier follows the level when present.
    eng::Ref<FlyingRects> flyingRects;

    float SPEED_MIN = 0.5f;          // seconds per row at level 0
    float SPEED_MAX = 0.03f;         // seconds per row at the top level, and the forced speed
    int MAX_SPEED_LEVEL = 10;
    float HORIZONTAL_SPEED = 0.12f;  // seconds between sideways steps of a held side button

    // In effect for the falling piece; set again for every piece. The round
    // state writes both itself when it switches between normal and forced speed.
    float currentSpeed = 0.f;
    bool isSpeedForced = false;

    // The save record's level.
    [[nodiscard]] int SpeedLevel() const;
    // The normal interval of the current level. A stored level outside
    // 0..MAX_SPEED_LEVEL counts as the nearest end, so the interval never
    // leaves [SPEED_MAX, SPEED_MIN].
    [[nodiscard]] float Speed() const;
    [[nodiscard]] float CurrentSpeed() const { return currentSpeed; }
    [[nodiscard]] bool IsSpeedForced() const { return isSpeedForced; }

    void UpdatePanel(int curSpeedLevel);
    void SetSpeedForced(bool isForced);
    // Takes the rows one landed piece removed; any count but 0 moves the
    // level (within its range) and writes the record. The falling speed
    // changes with the next piece.
    void UpdateSpeedLevel(int linesRemoved);
    // Moves the level by a step the round is owed (within its range) and
    // writes the record; a step of 0 changes and writes nothing.
    void ChangeSpeedLevel(int step);

protected:
    void Start() override;
};
