/*
 * Switches the level's overlay between hidden, paused and game over, and carries out its buttons.
 * Both panels share the canvas, shade and statistics, so each showing turns the other panel off.
 * Pausing goes through Pause, while the game-over panel comes up from the game field's signal. The
 * flag interactionEnabled_ is set when a panel comes up and cleared by the first button that acts,
 * so a second press does nothing.
 */
#include "game/PanelsController.h"

#include <string>

#include "audio/SfxPlayer.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "game/BrixelState.h"
#include "game/GameField.h"
#include "localization/Translator.h"
#include "progress/GlobalModel.h"
#include "scoring/Points.h"
#include "services/GoogleAds.h"
#include "ui/ScreenManager.h"
#include "ui/SceneNames.h"

namespace {
void SetShown(const eng::Ref<eng::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetLine(const eng::Ref<eng::Label>& label, const std::string& key, const std::string& value) {
    if (!label) return;
    label->text = Translator::TranslateKey(key) + " " + value;
}
}  // namespace

// Everything starts hidden, and the link to the game-over signal is kept in gameOver_.
void PanelsController::Awake() {
    SetShown(popupCanvas, false);
    SetShown(shadeScreen, false);
    SetShown(statisticsPanel, false);
    SetShown(gameOverPanel, false);
    SetShown(pausePanel, false);
    if (gameField) gameOver_ = gameField->gameOver.Connect(*this, [this] { ShowGameOverPanel(); });
}

void PanelsController::Start() { interactionEnabled_ = true; }

void PanelsController::PauseButton() { Pause(true); }

void PanelsController::PauseWithoutAdvert() { Pause(false); }

void PanelsController::Pause(bool showAdvert) {
    if (showAdvert) GoogleAds::Instance().ShowLoadedInterstitial({});
    // Pausing arms the buttons again; without this a resume used once would stay spent at the next
    // pause.
    interactionEnabled_ = true;
    if (SfxPlayer* sfx = SfxPlayer::Instance()) sfx->playPauseSound();
    if (gameField) gameField->SetPaused(true);
    ShowPausePanel(true);
}

void PanelsController::ResumeButton() {
    // Swallows a second press until Pause or ShowGameOverPanel sets the flag again.
    if (!interactionEnabled_) return;
    interactionEnabled_ = false;
    BrixelState* state = gameField ? gameField->GetCurrentState() : nullptr;
    // The count-down starts over on resume; it brings its own sounds.
    if (!state || state->id != "IdleState") SfxPlayer::PlayButton();
    if (gameField) gameField->SetPaused(false);
    ShowPausePanel(false);
}

// The statistics are refreshed on hiding too. The game-over panel goes off in both cases, since
// this call shows at most the pause panel.
void PanelsController::ShowPausePanel(bool isShowed) {
    UpdateStats();
    SetShown(gameOverPanel, false);
    SetShown(popupCanvas, isShowed);
    SetShown(shadeScreen, isShowed);
    SetShown(statisticsPanel, isShowed);
    SetShown(pausePanel, isShowed);
}

void PanelsController::ShowGameOverPanel() {
    UpdateStats();
    SetShown(pausePanel, false);
    SetShown(popupCanvas, true);
    SetShown(shadeScreen, true);
    SetShown(statisticsPanel, true);
    SetShown(gameOverPanel, true);
    interactionEnabled_ = true;
}

void PanelsController::RestartButton() {
    if (!interactionEnabled_) return;
    interactionEnabled_ = false;
    // InitState restores a round when the saved level time is above zero, so the round's save is
    // reset before the level scene loads again.
    GlobalModel::Instance().ResetRoundSaveData();
    GoogleAds::Instance().ShowLoadedInterstitial({});
    if (SfxPlayer* sfx = SfxPlayer::Instance()) sfx->playStartSound();
    ScreenManager::Instance().FadeTo(scenes::kLevelScene);
}

void PanelsController::HomeButton() {
    if (!interactionEnabled_) return;
    interactionEnabled_ = false;
    SfxPlayer::PlayButton();
    // The saved round is not reset here, unlike on restart.
    ScreenManager::Instance().FadeTo(scenes::kMainMenuScene);
}

void PanelsController::UpdateStats() {
    GlobalModel& model = GlobalModel::Instance();
    // Rows cleared but not yet settled into the model are added for display only. With 2 rows
    // pending, the score line shows the stored score plus PointsForRows(2) and the lines line the
    // stored count plus 2; the highscore is shown as stored.
    const int removed = gameField ? gameField->Round().RowsPending() : 0;
    SetLine(scoreText, "SCORE_TXT", std::to_string(GlobalModel::AddToCounter(model.GetScore(), PointsForRows(removed))));
    SetLine(highscoreText, "HIGHSCORE_TXT", std::to_string(model.GetHighscore()));
    SetLine(linesText, "LINES_TXT", std::to_string(GlobalModel::AddToCounter(model.GetLinesRemoved(), removed)));
    SetLine(timeText, "TIME_TXT", model.GetLevelTimeParsed());
}

// Asks for activity in the hierarchy, so a panel switched on under a hidden parent counts as not
// shown.
bool PanelsController::IsPauseShown() const { return pausePanel && pausePanel->ActiveInHierarchy(); }

bool PanelsController::IsGameOverShown() const { return gameOverPanel && gameOverPanel->ActiveInHierarchy(); }
