#pragma once
#include <string>

#include "game/InformerColor.h"

class GameField;

// The two gameplay hints of the row-removal state.
enum class Hints { HINT_BUILD_LINES = 0, HINT_TWO_LINES = 1 };

struct HintData {
    GameField* game = nullptr;
    InformerColor color = InformerColor::Yellow;
    std::string text;  // translation key
    bool isShown = false;

    void ShowOnce();
    // The informer drops it while another message is on screen.
    void Show() const;
};
