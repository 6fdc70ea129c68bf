#pragma once
#include <span>
#include <string>

#include "engine/core/IntMatrix.h"

struct VitrellBlocksSave;

// The game's entry point for the score, the best values, the snapshot of an
// unfinished round, the language and the tutorial flag. It holds nothing:
// every call reads the save manager's current record anew, and every change
// ends by saving it. Main thread only.
class GlobalModel {
public:
    // The model of the app's context; std::logic_error when there is none.
    [[nodiscard]] static GlobalModel& Instance();

    // Stores a copy of the well, the first two elements of each piece array
    // and the level time; saves.
    void SaveFieldData(const IntMatrix& field, std::span<const int> activeData, std::span<const int> queueData,
                       float levelTime);
    void IncrementAndSaveScoreData(int score, int removedLinesCount);
    void ResetRoundSaveData();
    void ResetAllSaveData();
    // Makes ahead the memory the next saves take: a well of `cells` cells in
    // the record and the save file's buffers. What is saved stays as it is.
    void ReserveSaveRoom(int cells);
    [[nodiscard]] int CalcScore(int removedLinesCount) const;
    // A counter plus an increase, held at the largest value the record's
    // field can store instead of wrapping round to a negative number.
    [[nodiscard]] static int AddToCounter(int counter, int increase);

    [[nodiscard]] int GetScore() const;
    [[nodiscard]] int GetLinesRemoved() const;
    [[nodiscard]] int GetHighscore() const;
    [[nodiscard]] int GetMaxLinesRemoved() const;
    [[nodiscard]] float GetLevelTime() const;
    // "mm:ss", minutes not folded into hours.
    [[nodiscard]] std::string GetLevelTimeParsed() const;
    // The stored well itself, or nullptr when no round is stored.
    [[nodiscard]] const IntMatrix* GetGameField() const;
    [[nodiscard]] int GetActiveId() const;
    [[nodiscard]] int GetActiveBlockType() const;
    [[nodiscard]] int GetQueueId() const;
    [[nodiscard]] int GetQueueBlockType() const;
    [[nodiscard]] int GetLanguageId() const;
    void SetLanguageId(int id);
    [[nodiscard]] bool IsTutorialShown() const;
    void MarkTutorialShown();

    // Reports to the leaderboard, or marks the score for a resend when nobody
    // is signed in.
    void ReportScoreToPlayGames(int score);
    // Unlocks the one score achievement of the highest tier reached.
    void TryUnlockScoreAchievement(int highscore);
    // Sends one step to each of the six achievements of 2, 3 or 4 rows.
    void TryUnlockClearLinesAchievement(int removedLinesCount);

private:
    [[nodiscard]] static VitrellBlocksSave& Record();
    static void Save();

    IntMatrix wellRoom_;  // the stored well's memory, made ahead by ReserveSaveRoom
};
