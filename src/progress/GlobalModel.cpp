/*
 * Puts the game's progress operations on top of the one save record held by the save manager.
 * Scoring updates the totals, then the best values, then tells the game services, and ends with a
 * save. The round snapshot is written by SaveFieldData, read back through the getters and dropped
 * by ResetRoundSaveData. Leaderboard reports made while signed out leave a flag in the record.
 */
#include "progress/GlobalModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/core/Installed.h"

#include "progress/Achievements.h"
#include "progress/GPGSIds.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scoring/Points.h"

namespace {

// Missing elements become 0 and extra ones are ignored: {5} gives {5, 0}, and an empty span gives
// {0, 0}.
std::array<std::int32_t, 2> FirstTwo(std::span<const int> data) {
    std::array<std::int32_t, 2> out{0, 0};
    for (std::size_t i = 0; i < out.size() && i < data.size(); ++i) out[i] = data[i];
    return out;
}

}  // namespace

GlobalModel& GlobalModel::Instance() {
    GlobalModel* model = eng::Installed<GlobalModel>::Current();
    if (!model) throw std::logic_error("GlobalModel: no model is installed");
    return *model;
}

VitrellBlocksSave& GlobalModel::Record() { return SaveManager<VitrellBlocksSave>::Instance().model; }
void GlobalModel::Save() { SaveManager<VitrellBlocksSave>::Instance().Save(); }

void GlobalModel::SaveFieldData(const IntMatrix& field, std::span<const int> activeData,
                                std::span<const int> queueData, float levelTime) {
    VitrellBlocksSave& r = Record();
    // A well already in the record is assigned over, so the reserved one is needed only for the
    // first save after a reset.
    if (r.gameField) {
        *r.gameField = field;
    } else {
        // Copied into memory made ahead, which the record then takes.
        wellRoom_ = field;
        r.gameField = std::move(wellRoom_);
    }
    r.activeTetrominoData = FirstTwo(activeData);
    r.queueTetrominoData = FirstTwo(queueData);
    r.levelTime = levelTime;
    Save();
}

void GlobalModel::ReserveSaveRoom(int cells) {
    wellRoom_.Reserve(cells);
    SaveManager<VitrellBlocksSave>::Instance().ReserveRoom();
}

void GlobalModel::IncrementAndSaveScoreData(int score, int removedLinesCount) {
    VitrellBlocksSave& r = Record();
    r.linesRemoved = AddToCounter(r.linesRemoved, removedLinesCount);
    r.score = AddToCounter(r.score, score);
    // Only a strict improvement counts; equalling the best reports nothing. With a best of 1000,
    // going from 900 to 1100 stores and reports 1100. The new best is stored before the report,
    // because a report made while signed out saves the record itself.
    if (r.score > r.highscore) {
        r.highscore = r.score;
        ReportScoreToPlayGames(r.score);
        TryUnlockScoreAchievement(r.highscore);
    }
    if (r.linesRemoved > r.maxLinesRemoved) r.maxLinesRemoved = r.linesRemoved;
    TryUnlockClearLinesAchievement(removedLinesCount);
    Save();
}

void GlobalModel::ResetRoundSaveData() {
    // Clears the round only: the best values, the language and the tutorial flag stay.
    VitrellBlocksSave& r = Record();
    r.score = 0;
    r.linesRemoved = 0;
    r.levelTime = 0.f;
    r.speedLevel = 0;
    r.queueTetrominoData = {0, 0};
    r.activeTetrominoData = {0, 0};
    r.gameField.reset();
    Save();
}

void GlobalModel::ResetAllSaveData() { SaveManager<VitrellBlocksSave>::Instance().Erase(); }

int GlobalModel::CalcScore(int removedLinesCount) const { return PointsForRows(removedLinesCount); }

int GlobalModel::AddToCounter(int counter, int increase) {
    // Added in long long, so the sum cannot overflow before the clamp: 2147483600 + 100 is held at
    // 2147483647.
    const long long sum = static_cast<long long>(counter) + increase;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

int GlobalModel::GetScore() const { return Record().score; }
int GlobalModel::GetLinesRemoved() const { return Record().linesRemoved; }
int GlobalModel::GetHighscore() const { return Record().highscore; }
int GlobalModel::GetMaxLinesRemoved() const { return Record().maxLinesRemoved; }
float GlobalModel::GetLevelTime() const { return Record().levelTime; }

std::string GlobalModel::GetLevelTimeParsed() const {
    const float t = Record().levelTime;
    // 3725.9 seconds give 62 whole minutes and a remainder of 5.9, shown as "62:05". The buffer
    // has room for two long long values of any length.
    const auto minutes = static_cast<long long>(std::floor(t / 60.f));
    const auto seconds = static_cast<long long>(std::floor(std::fmod(t, 60.f)));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    return text;
}

// The pointer leads into the record itself, so it must not be kept across ResetRoundSaveData,
// which destroys the well.
const IntMatrix* GlobalModel::GetGameField() const {
    const auto& well = Record().gameField;
    return well ? &*well : nullptr;
}

// Element 0 of each piece pair is the id and element 1 the block type. A reset leaves both at 0,
// so zeros alone do not show that no round is stored; a null GetGameField does.
int GlobalModel::GetActiveId() const { return Record().activeTetrominoData[0]; }
int GlobalModel::GetActiveBlockType() const { return Record().activeTetrominoData[1]; }
int GlobalModel::GetQueueId() const { return Record().queueTetrominoData[0]; }
int GlobalModel::GetQueueBlockType() const { return Record().queueTetrominoData[1]; }
int GlobalModel::GetLanguageId() const { return Record().languageId; }

void GlobalModel::SetLanguageId(int id) {
    Record().languageId = id;
    Save();
}

bool GlobalModel::IsTutorialShown() const { return Record().tutorialShown; }

void GlobalModel::MarkTutorialShown() {
    Record().tutorialShown = true;
    Save();
}

void GlobalModel::ReportScoreToPlayGames(int score) {
    if (GooglePlayManager::IsSignedIn()) {
        GooglePlayManager::AddScoreToLeaderBoard(GPGSIds::leaderboard_vitrell_blocks, static_cast<std::int64_t>(score));
        return;
    }
    // Only the flag is set here, not the score that was passed in.
    Record().resendScoreOnSignIn = true;
    Save();
}

void GlobalModel::TryUnlockScoreAchievement(int highscore) {
    // Highest tier first: the first that matches is the one unlocked.
    for (auto it = std::rbegin(ACHIEVEMENTS); it != std::rend(ACHIEVEMENTS); ++it) {
        // Rows awards carry a score of 0 and are skipped. Searching from the back relies on the
        // table listing its score tiers lowest first.
        if (it->score > 0 && highscore >= it->score) {
            GooglePlayManager::UnlockAchievement(it->id);
            return;
        }
    }
}

void GlobalModel::TryUnlockClearLinesAchievement(int removedLinesCount) {
    // Score tiers have rows = 0, so without this check a count of 0 would match them and send each
    // a step.
    if (removedLinesCount < 2 || removedLinesCount > 4) return;
    for (const Achievement& a : ACHIEVEMENTS)
        if (a.rows == removedLinesCount) GooglePlayManager::IncrementAchievement(a.id, 1);
}
