#pragma once

namespace eng {
class Engine;
}

// A scratch scene for judging the block art: every block type on its own, the
// seven kinds in their spawn orientation, a piece in its preview look and a
// patch of a filled well. The blocks of the top row shatter in turn.
void BuildPieceSheetScene(eng::Engine& engine);
