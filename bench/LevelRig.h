#pragma once
// A real level in an engine of its own, headless and drawn by nobody, for
// the level benchmarks: a fresh data folder and record, the tutorial done,
// and a few helpers that put chosen pieces and blocks in place.
#include "engine/backend/sdl/SdlFontRasterizer.h"
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/core/Random.h"
#include "game/BrixelFSM.h"
#include "game/BrixelState.h"
#include "game/GameField.h"
#include "pieces/Block.h"
#include "pieces/TetroFactory.h"
#include "pieces/Tetromino.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/Scenes.h"
#include "engine/backend/desktop/DesktopThreads.h"
#include "app/AppContext.h"

class LevelRig {
public:
    static constexpr float DT = 1.f / 60.f;

    explicit LevelRig(unsigned seed = 11) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vb-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        eng::Platform::SetDataDir(folder_);
        eng::Random::Seed(seed);
        // The app's threads, so that saves are written off the frame as in play.
        engine.UseWork(eng::DesktopWork(true));
        context_ = std::make_unique<AppContext>(engine, folder_);
        Record().tutorialShown = true;
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow(scenes::kStartupScene);
        Step();
        Step();
        engine.LoadSceneNow(scenes::kLevelScene);
        Step();
        game = engine.FindComponent<GameField>();
    }
    ~LevelRig() {
        context_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LevelRig(const LevelRig&) = delete;
    LevelRig& operator=(const LevelRig&) = delete;

    static VitrellBlocksSave& Record() { return SaveManager<VitrellBlocksSave>::Instance().model; }

    void Step() { engine.Step(DT); }
    [[nodiscard]] std::string StateId() const {
        const BrixelState* state = game ? game->GetCurrentState() : nullptr;
        return state ? state->id : std::string();
    }
    // Steps until the state is `id`; false when it did not come within `maxFrames`.
    bool StepUntil(const std::string& id, int maxFrames = 3600) {
        for (int i = 0; i < maxFrames && StateId() != id; ++i) Step();
        return StateId() == id;
    }

    // The next piece of the queue becomes one of `kind`.
    void PutNext(int kind) { game->ReplaceNextPiece({kind, 1}); }
    // Empties the well, its blocks back to their pool.
    void ClearWell() { game->ClearWell(); }
    void FillCell(int row, int col, int type) { game->AddFixedBlock(row, col, type); }

    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    GameField* game = nullptr;

private:
    std::string folder_;
    std::unique_ptr<AppContext> context_;
};
