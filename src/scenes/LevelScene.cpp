#include "audio/SoundsButton.h"
#include "engine/core/Engine.h"
#include "engine/anim/TweenSystem.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameField.h"
#include "game/Informer.h"
#include "game/LevelControls.h"
#include "game/PanelsController.h"
#include "game/RoundCounter.h"
#include "game/SpeedChanger.h"
#include "localization/LocalizedTextPro.h"
#include "pieces/BlockArt.h"
#include "pieces/QueueHolder.h"
#include "pieces/SwipeController.h"
#include "pieces/TetroFactory.h"
#include "scenes/Ambience.h"
#include "scenes/AmbientArt.h"
#include "scenes/Icons.h"
#include "scenes/LevelLook.h"
#include "scenes/LevelParts.h"
#include "scenes/LevelWarmUp.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "scenes/Sounds.h"
#include "ui/DefaultButton.h"
#include "ui/FocusNavigator.h"
#include "ui/GameOverTweener.h"
#include "ui/PauseTweener.h"
#include "ui/TutorialPopup.h"

namespace scenes {
namespace {
constexpr float kBlockSize = 0.72f;
constexpr int kRows = 20;
constexpr int kCols = 10;
// The top-left corner of the well in world units: the well sits low, the
// head-up display takes the strip above it.
constexpr eng::Vec2 kWellTopLeft{-3.6f, 6.05f};
const eng::Color kPanelColour{0.12f, 0.14f, 0.22f, 0.97f};
const eng::Color kAccent = eng::Color::Rgb255(79, 195, 247);
// The rectangles stream across the strip between the head-up display (the
// next-piece box, the labels, the pause button and the speed bar, down to 255
// logical pixels from the top) and the well's top edge (y 6.05, 307 pixels
// down), the part of the background a player keeps in view: three close
// lanes of small rectangles fit it with a few pixels to spare on each side,
// so the stream never runs behind anything the player reads.
constexpr eng::Vec2 kFlyingRectsStart{-5.f, 6.18f};
constexpr int kFlyingRectsLanes = 3;
constexpr float kFlyingRectsLaneGap = 0.09f;
constexpr float kFlyingRectsScaleStep = 0.15f;  // scales 0.3 and 0.45 of the 0.32-unit square

constexpr int kCellPixels = 78;

// Cell pixels over block size gives the scale, 78 / 0.72 = 108.3 pixels to a unit, so a painted
// cell is exactly one block wide in the world. RowFlashSprite keeps the same scale to match.
eng::Sprite WellSprite() { return Icons::Well(kCols, kRows, kCellPixels, kCellPixels / kBlockSize); }
eng::Sprite RowFlashSprite() { return Icons::RowFlash(kCols, kCellPixels, kCellPixels / kBlockSize); }

void BuildWorld(eng::Engine& engine, GameField*& field, GameFieldParts& parts, GameFieldTunables& tunables) {
    eng::Node* well = engine.CreateNode("well");
    auto* pane = well->AddComponent<eng::SpriteRenderer>();
    pane->sprite = WellSprite();
    pane->sortingOrder = 0;
    well->localPosition = {kWellTopLeft.x + kCols * kBlockSize * 0.5f, kWellTopLeft.y - kRows * kBlockSize * 0.5f};

    eng::Node* fieldNode = engine.CreateNode("GameField");
    fieldNode->localPosition = kWellTopLeft;
    field = fieldNode->AddComponent<GameField>();
    tunables.fieldRows = kRows;
    tunables.fieldCols = kCols;
    tunables.blockSize = kBlockSize;

    Block* blockPrefab = BlockArt::CreateBlockTemplate(engine, kBlockSize);
    auto* factory = engine.CreateNode("TetroFactory")->AddComponent<TetroFactory>();
    factory->blockPrefab = blockPrefab;
    factory->tetrominoPrefab = BlockArt::CreateTetrominoTemplate(engine, blockPrefab);
    factory->trailBlockPrefab = BlockArt::CreateTrailBlockTemplate(engine, kBlockSize);
    // The fullest well, the falling piece and the queue; four rows' effects.
    factory->spareBlocks = kRows * kCols + 4 * (1 + tunables.previewLength + 1);
    factory->spareDestroyEffects = 4 * kCols;
    factory->spareParent = fieldNode;

    eng::Node* queueHolder = engine.CreateNode("queueHolder");
    auto* holder = queueHolder->AddComponent<QueueHolder>();
    holder->topLeftScreenOffset = {0.75f, -0.75f};
    queueHolder->localScale = {0.8f, 0.8f};

    // The flash over a removed row: a soft white bar across the well.
    eng::Node* lineLight = engine.CreateTemplate("lineLight");
    auto* bar = lineLight->AddComponent<eng::SpriteRenderer>();
    bar->sprite = RowFlashSprite();
    bar->color = eng::Color{1.f, 1.f, 1.f, 0.f};
    bar->sortingOrder = 20;
    parts.lineLight = lineLight;

    auto* swipe = engine.CreateNode("SwipeController")->AddComponent<SwipeController>();
    parts.swipeController = swipe;
    parts.factory = factory;
    parts.queueHolder = queueHolder;
    const Sounds& sounds = Sounds::Get();
    parts.moveXSound = &sounds.moveX;
    parts.forceYSound = &sounds.forceY;
    parts.rotateSound = &sounds.rotate;
    parts.fixateSound = &sounds.fixate;
    parts.removeSound = &sounds.remove;
}

// The statistics block and the two panels over their shade.
PanelsController* BuildPanels(eng::Engine& engine, GameField* field) {
    // Canvas order 10 lies above the tutorial's 5 and the head-up display's 0, so the pause panel
    // covers both.
    eng::Node* popupCanvas = SceneKit::Canvas(engine, "popupCanvas", 10);
    auto* panels = engine.CreateNode("PanelsController")->AddComponent<PanelsController>();
    panels->gameField = field;
    panels->popupCanvas = popupCanvas;

    eng::Image* shade = SceneKit::Panel(popupCanvas, "shadeScreen", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f},
                                        eng::Color{0.f, 0.f, 0.f, 0.62f});
    shade->node().GetComponent<eng::RectTransform>()->Stretch();
    panels->shadeScreen = &shade->node();
    // One frosted card holds a panel's title, statistics and buttons; it comes
    // and goes with the shade.
    eng::Image* card = Ambience::FrostedCard(&shade->node(), "panelCard", {0.5f, 0.5f}, {0.f, 40.f}, {980.f, 1140.f});
    card->raycastTarget = false;

    // The statistics hang from the canvas and not from a panel, so pause and game over show the
    // same four labels.
    eng::Image* stats = SceneKit::Panel(popupCanvas, "statisticsPanel", {0.5f, 0.5f}, {0.f, 80.f}, {820.f, 420.f},
                                        kPanelColour, 40.f);
    panels->statisticsPanel = &stats->node();
    eng::Node* s = &stats->node();
    panels->scoreText = SceneKit::Text(s, "statScoreText", {0.5f, 1.f}, {0.f, -70.f}, {740.f, 80.f}, "", 54);
    panels->highscoreText = SceneKit::Text(s, "statHighscoreText", {0.5f, 1.f}, {0.f, -160.f}, {740.f, 80.f}, "", 54);
    panels->linesText = SceneKit::Text(s, "statLinesText", {0.5f, 1.f}, {0.f, -250.f}, {740.f, 80.f}, "", 54);
    panels->timeText = SceneKit::Text(s, "statTimeText", {0.5f, 1.f}, {0.f, -340.f}, {740.f, 80.f}, "", 54);
    for (eng::Label* line : {panels->scoreText.Get(), panels->highscoreText.Get(), panels->linesText.Get(),
                             panels->timeText.Get()})
        SceneKit::Localize(*line);

    // Builds one panel and returns its node with its title's. Both panels use the same button
    // names, so a button has to be looked up from its own panel. withResume adds the resume button
    // and moves the default from restart to resume.
    auto buildPanel = [&](const std::string& name, const std::string& titleKey, bool withResume) {
        eng::Node* panel = SceneKit::Rect(popupCanvas, name, {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f});
        eng::Label* title =
            SceneKit::Text(panel, name + "Title", {0.5f, 0.5f}, {0.f, 470.f}, {1000.f, 150.f}, "", 110);
        SceneKit::Localize(*title, titleKey);
        const float y = -330.f;
        const float gap = 230.f;
        std::vector<std::pair<std::string, const eng::Sprite*>> buttons;
        buttons.emplace_back("buttonHome", &Icons::Home());
        buttons.emplace_back("buttonRestart", &Icons::Restart());
        if (withResume) buttons.emplace_back("buttonResume", &Icons::Play());
        buttons.emplace_back("buttonSounds", &Icons::Sound(0));
        // Centres the row on x = 0. Four buttons start at -230 x 3 / 2 = -345 and go on to -115,
        // 115 and 345; three stand at -230, 0 and 230.
        const float start = -gap * static_cast<float>(buttons.size() - 1) * 0.5f;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const auto& [buttonName, icon] = buttons[i];
            eng::Button* b = SceneKit::IconButton(panel, buttonName, {0.5f, 0.5f}, {start + gap * static_cast<float>(i), y},
                                        180.f, buttonName == "buttonResume" ? eng::Color::Rgb255(76, 175, 80) : kAccent,
                                        *icon);
            // Actions are attached by name, so a renamed button needs its test changed too.
            if (buttonName == "buttonHome") b->AddListener([panels] { panels->HomeButton(); });
            if (buttonName == "buttonRestart") b->AddListener([panels] { panels->RestartButton(); });
            if (buttonName == "buttonResume") b->AddListener([panels] { panels->ResumeButton(); });
            // Return takes resume on the pause panel, restart on the game-over one.
            if (buttonName == (withResume ? "buttonResume" : "buttonRestart")) b->node().AddComponent<DefaultButton>();
            if (buttonName == "buttonSounds") {
                auto* sounds = b->node().AddComponent<SoundsButton>();
                // Placed in the order of the state numbers 0, 1, 2. Each panel has a SoundsButton
                // of its own.
                sounds->sprites = {Icons::Sound(0), Icons::Sound(1), Icons::Sound(2)};
                sounds->image = b->node().FindChild("buttonSoundsIcon")->GetComponent<eng::Image>();
                b->AddListener([sounds] { sounds->ChangeState(); });
            }
        }
        return std::pair{panel, &title->node()};
    };
    const auto [pausePanel, pauseText] = buildPanel("pausePanel", "PAUSED_TXT", true);
    const auto [gameOverPanel, gameOverText] = buildPanel("gameOverPanel", "COMPLETE_TXT", false);
    panels->pausePanel = pausePanel;
    panels->gameOverPanel = gameOverPanel;

    // The panels animate themselves each time they are shown.
    auto* pause = pausePanel->AddComponent<PauseTweener>();
    pause->canvas = popupCanvas;
    pause->rows = PauseTweener::Rows(pauseText, pausePanel->FindChild("buttonHome"),
                                     pausePanel->FindChild("buttonRestart"), pausePanel->FindChild("buttonResume"));
    auto* gameOver = gameOverPanel->AddComponent<GameOverTweener>();
    gameOver->canvas = popupCanvas;
    gameOver->rows = GameOverTweener::Rows(gameOverText, gameOverPanel->FindChild("buttonHome"),
                                           gameOverPanel->FindChild("buttonRestart"));
    pause->lines = gameOver->lines = {&panels->scoreText->node(), &panels->highscoreText->node(),
                                      &panels->linesText->node(), &panels->timeText->node()};
    return panels;
}

void BuildHud(eng::Engine& engine, GameField* field, GameFieldParts& parts, PanelsController* panels) {
    eng::Node* hud = SceneKit::Canvas(engine, "hudCanvas", 0);
    parts.scoreText = SceneKit::Text(hud, "scoreText", {1.f, 1.f}, {-450.f, -80.f}, {520.f, 80.f}, "", 58,
                                      eng::TextAlign::Right);
    parts.linesText = SceneKit::Text(hud, "linesText", {1.f, 1.f}, {-450.f, -155.f}, {520.f, 64.f}, "", 44,
                                      eng::TextAlign::Right);
    parts.linesText->color = eng::Color{0.75f, 0.82f, 0.95f, 1.f};
    eng::Button* pause = SceneKit::IconButton(hud, "buttonPause", {1.f, 1.f}, {-95.f, -125.f}, 130.f,
                                    eng::Color{1.f, 1.f, 1.f, 0.16f}, Icons::Pause());
    pause->AddListener([panels] { panels->PauseButton(); });

    FlyingRects* stream = Ambience::AddFlyingRects(engine, nullptr, kFlyingRectsStart);
    stream->linesCount = kFlyingRectsLanes;
    stream->biasY = kFlyingRectsLaneGap;
    stream->minScale = kFlyingRectsScaleStep;
    stream->scaleStep = kFlyingRectsScaleStep;
    parts.speedChanger = LevelParts::BuildSpeedChanger(hud, {1.f, 1.f}, {-420.f, -235.f}, {520.f, 40.f}, stream);

    // The overlays ride over the middle of the well.
    eng::Node* overlay = SceneKit::Rect(hud, "overlays", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f});
    parts.informer = LevelParts::BuildInformer(overlay, {0.f, 250.f});
    parts.roundCounter = LevelParts::BuildRoundCounter(overlay, {0.f, 80.f});
    if (auto* digits = parts.roundCounter->node().GetComponentInChildren<eng::Label>())
        digits->font = &LevelLook::DisplayFont();
    parts.scoreText->font = &LevelLook::DisplayFont();
    SceneKit::Localize(*parts.scoreText)->fontMain = &LevelLook::DisplayFont();
    SceneKit::Localize(*parts.linesText);
    panels->tutorialPopup = LevelParts::BuildTutorialPopup(engine);
    parts.tutorialPopup = panels->tutorialPopup;
    eng::Node* top = &panels->tutorialPopup->node();
    while (top->Parent()) top = top->Parent();
    if (eng::Node* start = top->FindChild("buttonTutorialStart")) start->AddComponent<DefaultButton>();

    auto* controls = engine.CreateNode("LevelControls")->AddComponent<LevelControls>();
    controls->gameField = field;
    controls->panelsController = panels;
    // The arrows steer the piece; they move the focus only over a panel or the tutorial.
    auto* navigator = controls->node().AddComponent<FocusNavigator>();
    navigator->activateKeys = false;
    navigator->cancelButtons.clear();
    navigator->enabledWhen = [panelsRef = eng::Ref<PanelsController>(panels)] {
        const PanelsController* p = panelsRef.Get();
        return p && (p->IsPauseShown() || p->IsGameOverShown() || (p->tutorialPopup && p->tutorialPopup->IsShown()));
    };
}

// What the level's labels will show in play, drawn ahead on its first frame.
void WarmUpText(eng::Engine& engine, const GameFieldParts& field, PanelsController& panels) {
    auto* warm = engine.CreateNode("LevelWarmUp")->AddComponent<LevelWarmUp>();
    warm->wellCells = kRows * kCols;
    const std::string digits = "0123456789: ";
    warm->AddKeys(field.informer->textField.Get(), {"TUTOR_BUILD_LINES", "TUTOR_TWO_LINES"});
    warm->AddKeys(field.scoreText.Get(), {"SCORE_TXT"}, digits);
    warm->AddKeys(field.linesText.Get(), {"LINES_TXT"}, digits);
    std::string count;
    for (int n = field.roundCounter->countFrom; n > 0; --n) count += std::to_string(n);
    warm->AddKeys(field.roundCounter->node().GetComponent<eng::Label>(), {}, count);
    warm->AddKeys(panels.scoreText.Get(), {"SCORE_TXT"}, digits);
    warm->AddKeys(panels.highscoreText.Get(), {"HIGHSCORE_TXT"}, digits);
    warm->AddKeys(panels.linesText.Get(), {"LINES_TXT"}, digits);
    warm->AddKeys(panels.timeText.Get(), {"TIME_TXT"}, digits);
    // The counters, and the tutorial a first round opens with.
    warm->AddFirstFrame(field.scoreText.Get(), {"SCORE_TXT"}, ": 0");
    warm->AddFirstFrame(field.linesText.Get(), {"LINES_TXT"}, ": 0");
    if (const TutorialPopup* tutorial = panels.tutorialPopup.Get()) {
        std::vector<eng::Label*> lines;
        tutorial->node().GetComponentsInChildren<eng::Label>(lines);
        for (eng::Label* line : lines) warm->AddFirstFrame(line);
    }
}
}  // namespace

// Calls each picture's getter and drops the result; the calls matter for the painting they cause.
// A picture added to the builders belongs here as well, or it is painted during the level build.
void PrepareLevelArt() {
    (void)WellSprite();
    (void)RowFlashSprite();
    LevelLook::PrepareArt();
    (void)BlockArt::BlockSprites();
    (void)BlockArt::GlossSprite();
    (void)BlockArt::TrailSprite();
    for (int state = 0; state < 3; ++state) (void)Icons::Sound(state);
    (void)Icons::Pause();
    (void)Icons::Play();
    (void)Icons::Restart();
    (void)Icons::Home();
    // The panels' frosted card is the largest picture a level build would
    // otherwise paint in its first frame.
    (void)AmbientArt::FrostedCard();
}

void BuildLevelScene(eng::Engine& engine) {
    // Room for the tweens of a four-row clear (two for each block's destroy
    // effect) beside the rest, so that play does not grow the tween pool.
    engine.tweens().Reserve(256);
    LevelLook::BuildBackdrop(engine);
    Ambience::AddClouds(engine);
    LevelLook::BuildPreviewFrame(engine);
    GameField* field = nullptr;
    GameFieldParts parts;
    GameFieldTunables tunables;
    BuildWorld(engine, field, parts, tunables);
    PanelsController* panels = BuildPanels(engine, field);
    BuildHud(engine, field, parts, panels);
    field->Connect(parts, tunables);
    WarmUpText(engine, parts, *panels);
}

}  // namespace scenes
