/*
 * Feeds a table of game situations to a pure rule function and checks which hint, if any, it
 * names. The rules are tried in order and the first match wins, so several rows differ from a
 * neighbour in one fact only, to show where a rule starts or stops.
 */
#include <gtest/gtest.h>

#include "game/model/HintRule.h"

namespace {
struct HintCase {
    const char* name;
    int topmostFilledRow;
    int maxRowsRemoved;
    int highscore;
    int level;
    int prevLevel;
    bool severalRowsRemoved;
    HintDue expected;
};

TEST(HintRuleTest, TheFirstRuleThatHoldsNamesTheHint) {
    const HintCase cases[] = {
        {"stack in the upper half, no rows yet", 9, 0, 0, 0, 0, false, HintDue::BuildRowsOnce},
        {"stack just below the middle", 10, 0, 0, 0, 0, false, HintDue::None},
        {"empty well: the bottom row", 19, 0, 0, 0, 0, false, HintDue::None},
        {"rows removed before", 5, 1, 0, 0, 0, false, HintDue::None},
        {"the build rule wins over the top-speed one", 5, 0, 0, 9, 8, false, HintDue::BuildRowsOnce},
        {"one below the top speed, low best", 15, 3, 1999, 9, 8, false, HintDue::TwoRowsOnce},
        {"best of 2000 falls to the multiple of 3", 15, 3, 2000, 9, 8, false, HintDue::TwoRows},
        {"best of 2000, speed not raised", 15, 3, 2000, 9, 9, false, HintDue::None},
        {"sped up to 3", 15, 3, 5000, 3, 2, false, HintDue::TwoRows},
        {"sped up to 4", 15, 3, 5000, 4, 3, false, HintDue::None},
        {"slowed down to 3", 15, 3, 5000, 3, 4, false, HintDue::None},
        {"several rows removed once", 15, 3, 5000, 3, 2, true, HintDue::None},
        {"top speed", 15, 3, 1000, 10, 9, false, HintDue::None},
    };
    for (const HintCase& c : cases) {
        HintFacts facts;
        facts.topmostFilledRow = c.topmostFilledRow;
        // With 20 rows counted from the top, row 9 is still in the upper half and row 10 is not.
        facts.wellRows = 20;
        facts.maxRowsRemoved = c.maxRowsRemoved;
        facts.highscore = c.highscore;
        facts.speedLevel = c.level;
        facts.prevSpeedLevel = c.prevLevel;
        // Makes level 9 the one just below the top speed. It is also a multiple of 3, so the high
        // score decides between the two hints there.
        facts.maxSpeedLevel = 10;
        facts.severalRowsRemoved = c.severalRowsRemoved;
        EXPECT_EQ(HintAfterRemoval(facts), c.expected) << c.name;
    }
}
}  // namespace
