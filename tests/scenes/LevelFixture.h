#pragma once
#include "TestFonts.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Platform.h"
#include "engine/core/Random.h"
#include "engine/render/Button.h"
#include "engine/render/UiLayout.h"
#include "game/BrixelFSM.h"
#include "game/BrixelState.h"
#include "game/GameField.h"
#include "game/PanelsController.h"
#include "game/RoundCounter.h"
#include "pieces/Block.h"
#include "pieces/TetroFactory.h"
#include "pieces/Tetromino.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/Scenes.h"
#include "app/AppContext.h"

// The real scenes in an engine of their own, a fresh data folder and a fresh
// record, advanced by explicit seconds at a fixed frame step.
class LevelTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    // Kinds of the shape table.
    static constexpr int Z = 0, S = 1, J = 2, T = 3, L = 4, I = 5, O = 6;
    // A point inside the strip of screen the well covers (top-left logical pixels).
    static constexpr eng::Vec2 kInWell{540.f, 1000.f};

    std::filesystem::path dir;
    eng::Engine engine{vbtest::Fonts()};
    std::unique_ptr<AppContext> context;  // its saves land in this test's own folder

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vb-level-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::Platform::SetDataDir(dir.string());
        eng::Log::Clear();
        eng::Random::Seed(11);
        context = std::make_unique<AppContext>(engine, dir.string());
        scenes::RegisterScenes(engine);
    }
    void TearDown() override {
        context.reset();
        std::filesystem::remove_all(dir);
    }

    static VitrellBlocksSave& Record() { return SaveManager<VitrellBlocksSave>::Instance().model; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    void Send(const std::vector<eng::InputEvent>& events) { engine.Step(kDt, events); }

    // Through the start-up scene, so the translator and the event bus exist.
    GameField& StartLevel() {
        engine.LoadSceneNow(scenes::kStartupScene);
        Frames(2);
        engine.LoadSceneNow(scenes::kLevelScene);
        Frames(1);
        return *engine.FindComponent<GameField>();
    }

    [[nodiscard]] GameField& Game() const { return *engine.FindComponent<GameField>(); }
    [[nodiscard]] PanelsController& Panels() const { return *engine.FindComponent<PanelsController>(); }
    [[nodiscard]] std::string StateId() const {
        const GameField* game = engine.FindComponent<GameField>();
        const BrixelState* state = game ? game->GetCurrentState() : nullptr;
        return state ? state->id : std::string();
    }
    // Frames until the state is `id`; false when it did not come within `maxSeconds`.
    bool RunUntilState(const std::string& id, float maxSeconds = 10.f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt) && StateId() != id; ++i) Frames(1);
        return StateId() == id;
    }
    // Frames until the state leaves `id`.
    bool RunWhileState(const std::string& id, float maxSeconds = 10.f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt) && StateId() == id; ++i) Frames(1);
        return StateId() != id;
    }

    // The next piece of the queue becomes one of `kind` and `blockType`; the
    // piece it replaces goes back to the factory.
    Tetromino& PutNext(int kind, int blockType = 1) { return Game().ReplaceNextPiece({kind, blockType}); }

    // A fixed block in the well, as a landing leaves it.
    void FillCell(int row, int col, int type = 1) { Game().AddFixedBlock(row, col, type); }
    // Every column of `row` but those in `holes`.
    void FillRow(int row, std::vector<int> holes = {}, int type = 1) {
        for (int c = 0; c < Game().Tunables().fieldCols; ++c)
            if (std::find(holes.begin(), holes.end(), c) == holes.end()) FillCell(row, c, type);
    }

    // A level past its count-down with a piece of `kind` falling, the
    // record prepared by `prepare` before the level starts.
    template <class Prepare>
    GameField& PlayWith(int kind, Prepare&& prepare) {
        Record().tutorialShown = true;
        prepare(Record());
        GameField& game = StartLevel();
        PutNext(kind);
        EXPECT_TRUE(RunUntilState("RoundState")) << StateId();
        return game;
    }
    GameField& Play(int kind) {
        return PlayWith(kind, [](VitrellBlocksSave&) {});
    }

    // Finger and mouse, in top-left logical pixels.
    static eng::InputEvent Pointer(eng::InputEvent::Type type, eng::Vec2 at) {
        eng::InputEvent e;
        e.type = type;
        e.position = at;
        return e;
    }
    void TouchDown(eng::Vec2 at) { Send({Pointer(eng::InputEvent::Type::TouchDown, at)}); }
    void TouchMove(eng::Vec2 at) { Send({Pointer(eng::InputEvent::Type::TouchMove, at)}); }
    void TouchUp(eng::Vec2 at) { Send({Pointer(eng::InputEvent::Type::TouchUp, at)}); }
    // A click through the real input path on the first active, interactable
    // button named `name`; false when there is none.
    bool Press(const std::string& name) {
        std::vector<eng::Button*> buttons;
        engine.FindComponents(buttons);
        for (eng::Button* b : buttons) {
            eng::Vec2 centre;
            if (!b->interactable || b->node().Name() != name || !eng::UiLayout::ScreenCentre(b->node(), centre))
                continue;
            const eng::Vec2 at{centre.x, eng::Input::kScreenHeight - centre.y};
            Send({Pointer(eng::InputEvent::Type::MouseDown, at)});
            Send({Pointer(eng::InputEvent::Type::MouseUp, at)});
            return true;
        }
        return false;
    }

    // How many times a clip of this name has started since the engine was made.
    [[nodiscard]] int Plays(const std::string& clip) {
        const auto& plays = dynamic_cast<eng::NullAudioDevice&>(engine.audio().device()).Plays();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&clip](const eng::PlayRecord& p) { return p.clip == clip; }));
    }
};
