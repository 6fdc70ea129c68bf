#pragma once

// What the round stands at when a landing's removal ends, as far as the
// hints care.
struct HintFacts {
    int topmostFilledRow = 0;  // of the well after the drop
    int wellRows = 0;
    int maxRowsRemoved = 0;  // the most rows of any round so far
    int highscore = 0;
    int speedLevel = 0;      // after this landing
    int prevSpeedLevel = 0;  // before it
    int maxSpeedLevel = 0;
    // Two or more rows were removed at once before this visit to the level.
    bool severalRowsRemoved = false;
};

// The hint a removal is owed. A "once" hint shows at most once per visit to
// the level; the level keeps count.
enum class HintDue { None, BuildRowsOnce, TwoRowsOnce, TwoRows };

// The first rule that holds wins, even when its hint was shown already:
// a stack in the upper half with no rows ever removed asks for rows; one
// level below the top speed with a best under 2000 asks for two rows at
// once; so does every raise of the speed to a multiple of 3 until several
// rows have been removed at once.
[[nodiscard]] HintDue HintAfterRemoval(const HintFacts& facts);
