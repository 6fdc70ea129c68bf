/*
 * Derives the fall interval, the lit segments and the background's pace from one saved speed
 * level. A removal's row count becomes a step, which is clamped, shown and then saved.
 * currentSpeed is worked out only when the forced flag is set, so a level change alone leaves it
 * as it was.
 */
#include "game/SpeedChanger.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Node.h"
#include "fx/FlyingRects.h"
#include "game/model/RoundModel.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

namespace {

SaveManager<VitrellBlocksSave>& Saves() { return SaveManager<VitrellBlocksSave>::Instance(); }

}  // namespace

int SpeedChanger::SpeedLevel() const { return Saves().model.speedLevel; }

float SpeedChanger::Speed() const {
    if (MAX_SPEED_LEVEL <= 0) return SPEED_MIN;
    const int level = std::clamp(SpeedLevel(), 0, MAX_SPEED_LEVEL);
    // The span is negative, so the interval shrinks as the level rises: with the defaults, level 5
    // gives 0.5 - 0.047 * 5 = 0.265 seconds.
    return SPEED_MIN + (SPEED_MAX - SPEED_MIN) / static_cast<float>(MAX_SPEED_LEVEL) * static_cast<float>(level);
}

void SpeedChanger::Start() { UpdatePanel(SpeedLevel()); }

void SpeedChanger::UpdatePanel(int curSpeedLevel) {
    for (std::size_t i = 0; i < speedSegments.size(); ++i)
        if (speedSegments[i]) speedSegments[i]->SetActive(static_cast<int>(i) < curSpeedLevel);
    if (flyingRects) flyingRects->speedMultiplier = 1.f + static_cast<float>(curSpeedLevel) * 0.1f;
}

void SpeedChanger::SetSpeedForced(bool isForced) {
    isSpeedForced = isForced;
    currentSpeed = isForced ? SPEED_MAX : Speed();
}

void SpeedChanger::UpdateSpeedLevel(int linesRemoved) { ChangeSpeedLevel(RoundModel::SpeedStepFor(linesRemoved)); }

void SpeedChanger::ChangeSpeedLevel(int step) {
    if (step == 0) return;
    const int level = std::clamp(SpeedLevel() + step, 0, std::max(MAX_SPEED_LEVEL, 0));
    UpdatePanel(level);
    Saves().model.speedLevel = level;
    Saves().Save();
}
