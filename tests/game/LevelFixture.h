#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "game/GameField.h"
#include "pieces/Block.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/Scenes.h"

// The real scenes in an engine of their own, a fresh data folder and a fresh
// record, advanced by explicit seconds at a fixed frame step.
class LevelTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    std::filesystem::path dir;
    eng::Engine engine;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vb-level-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::Platform::SetDataDir(dir.string());
        eng::Log::Clear();
        eng::Random::Seed(11);
        Block::blockPool.clear();
        SaveManager<VitrellBlocksSave>::Instance().model = VitrellBlocksSave{};
        scenes::RegisterScenes(engine);
    }
    void TearDown() override {
        SaveManager<VitrellBlocksSave>::Instance().WaitForWrites();
        std::filesystem::remove_all(dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // Through the start-up scene, so the translator and the event bus exist.
    GameField& StartLevel() {
        engine.LoadSceneNow(scenes::kStartupScene);
        Frames(2);
        engine.LoadSceneNow("Level");
        Frames(1);
        return *engine.FindComponent<GameField>();
    }
};
