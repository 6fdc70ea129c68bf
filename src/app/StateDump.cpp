/*
 * Collects what the running app shows and holds into one JSON object. BuildStateDump writes the
 * general keys itself, then passes the same object through the Add functions, which look
 * components up in the engine and add their own keys. For the level, the speed and the informer, a
 * missing component gives null and not a missing key, so a reader can ask for the same keys in
 * each scene. The lists of panels and popups are empty instead.
 */
#include "app/StateDump.h"

#include "app/ButtonLocator.h"
#include "app/dump/ScreensDump.h"
#include "app/dump/AmbientDump.h"
#include "app/dump/RenderDump.h"
#include "app/dump/ServicesStoreDump.h"
#include "app/dump/SettingsDump.h"
#include "app/dump/MenuDump.h"
#include "engine/core/Engine.h"
#include "engine/anim/Fader.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "game/BrixelState.h"
#include "game/GameField.h"
#include "game/Informer.h"
#include "game/PanelsController.h"
#include "game/SpeedChanger.h"
#include "localization/LocalizedText.h"
#include "localization/LocalizedTextPro.h"
#include "localization/Translator.h"
#include "pieces/Tetromino.h"
#include "progress/ProgressDump.h"
#include "ui/Popup.h"

namespace app {
namespace {
// An array of rows, each an array of numbers: 2 rows and 3 columns of zeros give
// [[0,0,0],[0,0,0]].
nlohmann::json MatrixRows(const IntMatrix& m) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < m.Rows(); ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int c = 0; c < m.Cols(); ++c) row.push_back(m(r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The level's keys; null while no level runs.
void AddLevel(eng::Engine& engine, nlohmann::json& dump) {
    const GameField* game = engine.FindComponent<GameField>();
    // May be null even with a GameField, so "state" can be null while "paused" is not.
    const BrixelState* state = game ? game->GetCurrentState() : nullptr;
    dump["state"] = state ? nlohmann::json(state->id) : nlohmann::json(nullptr);
    dump["paused"] = game ? nlohmann::json(game->IsPaused()) : nlohmann::json(nullptr);
    // Null exactly when `game` is, so a test of `game` below is enough before using it.
    const RoundModel* round = game ? &game->Round() : nullptr;
    dump["levelTime"] = round ? nlohmann::json(round->LevelTime()) : nlohmann::json(nullptr);
    // A well without rows is written as null, not as an empty array.
    dump["field"] = round && round->Rows() > 0 ? MatrixRows(round->Well()) : nlohmann::json(nullptr);
    dump["active"] = nullptr;
    // A piece whose node is hidden counts as none, and "active" keeps the null set above.
    if (game && game->ActivePiece() && game->ActivePiece()->node().ActiveInHierarchy()) {
        const PieceKind kind = round->ActiveKind();
        dump["active"] = {{"id", kind.kind},
                          {"blockType", kind.blockType},
                          {"x", game->PiecePosition().x},
                          {"y", game->PiecePosition().y},
                          {"matrix", MatrixRows(round->PieceMatrix())}};
    }
    dump["queue"] = nullptr;
    // With a game and nothing queued this gives [], which differs from the null of no game.
    if (game) {
        nlohmann::json queue = nlohmann::json::array();
        for (int i = 0; i < round->QueueLength(); ++i)
            queue.push_back({{"id", round->Queued(i).kind}, {"blockType", round->Queued(i).blockType}});
        dump["queue"] = std::move(queue);
    }
}

// The speed level, the informer, and which panels and popups are shown.
void AddOverlays(eng::Engine& engine, nlohmann::json& dump) {
    const SpeedChanger* speed = engine.FindComponent<SpeedChanger>();
    dump["speedLevel"] = speed ? nlohmann::json(speed->SpeedLevel()) : nlohmann::json(nullptr);
    const Informer* informer = engine.FindComponent<Informer>();
    // An informer without a text field still gives an object, with "" as its text.
    dump["informer"] = informer ? nlohmann::json{{"showing", informer->IsShowing()},
                                                 {"text", informer->textField ? informer->textField->text : ""}}
                                : nlohmann::json(nullptr);
    nlohmann::json panels = nlohmann::json::array();
    if (const PanelsController* p = engine.FindComponent<PanelsController>()) {
        // The names come in this order, whichever panel opened first.
        for (const eng::Node* n : {p->pausePanel.Get(), p->gameOverPanel.Get(), p->statisticsPanel.Get()})
            if (n && n->ActiveInHierarchy()) panels.push_back(n->Name());
    }
    dump["panels"] = std::move(panels);
    nlohmann::json popups = nlohmann::json::array();
    std::vector<Popup*> all;
    engine.FindComponents(all);
    for (const Popup* popup : all)
        if (popup->IsShown()) popups.push_back(popup->node().Name());
    dump["popups"] = std::move(popups);
}

// The texts of the score, rows and statistics labels and of every active
// localized label, by object name.
void AddLabels(eng::Engine& engine, nlohmann::json& dump) {
    nlohmann::json labels = nlohmann::json::object();
    // Keyed by node name: of two active labels with the same name only the text added last stays,
    // and a label reached twice gives one entry. A localized node without a Label is skipped here
    // as well.
    auto add = [&labels](const eng::Ref<eng::Label>& label) {
        if (label && label->node().ActiveInHierarchy()) labels[label->node().Name()] = label->text;
    };
    if (const GameField* game = engine.FindComponent<GameField>()) {
        add(game->Parts().scoreText);
        add(game->Parts().linesText);
    }
    if (const PanelsController* panels = engine.FindComponent<PanelsController>()) {
        add(panels->scoreText);
        add(panels->highscoreText);
        add(panels->linesText);
        add(panels->timeText);
    }
    std::vector<LocalizedText*> plain;
    engine.FindComponents(plain);
    for (const LocalizedText* l : plain) add(l->node().GetComponent<eng::Label>());
    std::vector<LocalizedTextPro*> rich;
    engine.FindComponents(rich);
    for (const LocalizedTextPro* l : rich) add(l->node().GetComponent<eng::Label>());
    dump["labels"] = std::move(labels);
}
}  // namespace

nlohmann::json BuildStateDump(eng::Engine& engine) {
    nlohmann::json dump = nlohmann::json::object();
    const eng::Clock& clock = engine.clock();
    dump["scene"] = engine.SceneName();
    dump["timeScale"] = clock.timeScale;
    dump["realTime"] = clock.realTime;
    dump["time"] = clock.time;
    dump["fading"] = engine.fader().IsFading();
    dump["buttons"] = VisibleButtonNames(engine);

    AddLevel(engine, dump);
    AddOverlays(engine, dump);
    AddLabels(engine, dump);

    // None until the translator has taken its language.
    const Translator* translator = Translator::Instance();
    dump["language"] = translator && translator->localizedText ? nlohmann::json(std::string(LanguageName(translator->currentLanguage)))
                                  : nlohmann::json(nullptr);
    dump["save"] = DumpSave();
    // Set before AddServicesStore below, which is handed this same value to add to; the other way
    // round, this assignment would wipe what was added.
    dump["services"] = DumpServices();
    AddScreensDump(engine, dump);
    dump["ambient"] = DumpAmbient(engine);
    AddServicesStore(dump["services"]);
    AddMenuKeys(engine, dump);
    AddRenderState(dump);
    AddDeviceSettings(engine, dump);
    // Read near the end, so that lines logged while the dump was being built are in it.
    dump["log"] = eng::Log::Lines();
    // Only once the log has reached its bound: "log" then holds the newest lines.
    if (eng::Log::Dropped() > 0) dump["logDropped"] = eng::Log::Dropped();
    return dump;
}

}  // namespace app
