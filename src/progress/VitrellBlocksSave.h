#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/IntMatrix.h"
#include "progress/SaveModel.h"
#include "progress/VitrellBlocksSaveFormat.h"

// The game's one persisted record. Plain data: the member initialisers are
// the defaults of a fresh install. The declaration order is the order in the
// save file.
struct VitrellBlocksSave : SaveModel {
    using Format = VitrellBlocksSaveFormat;
    static constexpr const char* TYPE_NAME = "VitrellBlocksSave";

    std::int32_t languageId = -1;  // -1: no language chosen
    std::int32_t soundState = 0;
    std::int32_t highscore = 0;
    std::int32_t maxLinesRemoved = 0;
    bool resendScoreOnSignIn = false;
    bool tutorialShown = false;
    std::int32_t score = 0;
    std::int32_t linesRemoved = 0;
    float levelTime = 0.f;  // seconds; above 0 marks a round to restore
    std::int32_t speedLevel = 0;
    std::array<std::int32_t, 2> queueTetrominoData{0, 0};   // piece id, block type
    std::array<std::int32_t, 2> activeTetrominoData{0, 0};  // piece id, block type
    std::optional<IntMatrix> gameField;                     // the well; none when no round is stored

    bool operator==(const VitrellBlocksSave&) const = default;
};
