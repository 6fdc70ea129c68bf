#pragma once
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "game/BrixelState.h"
#include "game/Hints.h"
#include "game/model/RoundModel.h"

// Removes the full rows among those the landed piece covers, bottom first:
// flash, destroy effect, score; 0.3 s; the rows above drop; 0.3 s; the speed
// changes and a hint may show. On leaving, the well, the snapshot of the
// round and the score are saved.
class RemoveLinesState : public BrixelState {
public:
    explicit RemoveLinesState(BrixelFSM& fsm);

    void OnStateEnter() override;
    void OnStateExit() override;

    // The rows label, the score's count-up and the sound for rows the
    // landing cleared; a clear of two or more rows counts as the tutorial.
    void TryHandleScoreChange(const RowsCleared& cleared);
    void TryShowHint();
    void GoToPushNextState();

    std::map<Hints, HintData> hintsMap;
    bool severalLinesRemoved = false;
    int prevSpeedLevel = 0;

private:
    // A row flash made from the template, idle (switched off, a scene root)
    // or playing. They are reused in the order they were made, so flashes
    // playing together overlap as new copies would.
    struct Flash {
        eng::NodeId node;
        bool playing = false;
    };

    eng::Routine AnimateRemoveLines(int tetroTop);
    void FlashRow(int row);
    [[nodiscard]] eng::Node* TakeFlash(std::size_t& slot);
    void EndFlash(std::size_t slot);
    void SaveFieldData();
    void SaveScore();

    std::vector<Flash> flashes_;
};
