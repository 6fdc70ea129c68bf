#pragma once
#include <map>

#include "engine/IntMatrix.h"
#include "engine/Routine.h"
#include "game/BrixelState.h"
#include "game/Hints.h"

// Removes the full rows among those the landed piece covers, bottom first:
// flash, destroy effect, score; 0.3 s; the rows above drop; 0.3 s; the speed
// changes and a hint may show. On leaving, the well, the snapshot of the
// round and the score are saved.
class RemoveLinesState : public BrixelState {
public:
    explicit RemoveLinesState(BrixelFSM& fsm);

    void OnStateEnter() override;
    void OnStateExit() override;

    void TryHandleScoreChange(int removedLinesCount);
    void TryShowHint();
    [[nodiscard]] int FindFirstNotEmptyRow() const;
    void GoToPushNextState();

    std::map<Hints, HintData> hintsMap;
    bool severalLinesRemoved = false;
    int prevSpeedLevel = 0;
    IntMatrix fieldState;

private:
    eng::Routine AnimateRemoveLines(int tetroTop);
    void FlashRow(int row);
    void SaveFieldData();
    void SaveScore();
};
