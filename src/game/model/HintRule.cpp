/*
 * Tests the rules in a fixed order and returns at the first match.
 */
#include "game/model/HintRule.h"

HintDue HintAfterRemoval(const HintFacts& facts) {
    // The halving drops the remainder: of 21 rows, 0 to 9 qualify.
    if (facts.topmostFilledRow < facts.wellRows / 2 && facts.maxRowsRemoved == 0) return HintDue::BuildRowsOnce;
    if (facts.speedLevel == facts.maxSpeedLevel - 1 && facts.highscore < 2000) return HintDue::TwoRowsOnce;
    if (!facts.severalRowsRemoved && facts.speedLevel > facts.prevSpeedLevel && facts.speedLevel % 3 == 0)
        return HintDue::TwoRows;
    return HintDue::None;
}
