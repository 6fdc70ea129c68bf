#pragma once
#include "TestFonts.h"
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "pieces/Block.h"
#include "pieces/BlockArt.h"
#include "pieces/TetroFactory.h"
#include "pieces/Tetromino.h"

// A level's worth of piece machinery: the templates, a factory past its first
// frame, a game field and a preview holder, advanced at a fixed frame step.
class PiecesTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr float kBlockSize = 0.72f;

    eng::Engine engine{vbtest::Fonts()};
    Block* blockPrefab = nullptr;
    TetroFactory* factory = nullptr;
    eng::Node* field = nullptr;
    eng::Node* holder = nullptr;

    void SetUp() override {
        blockPrefab = BlockArt::CreateBlockTemplate(engine, kBlockSize);
        factory = engine.CreateNode("Factory")->AddComponent<TetroFactory>();
        factory->blockPrefab = blockPrefab;
        factory->tetrominoPrefab = BlockArt::CreateTetrominoTemplate(engine, blockPrefab);
        factory->trailBlockPrefab = BlockArt::CreateTrailBlockTemplate(engine, kBlockSize);
        field = engine.CreateNode("GameField");
        holder = engine.CreateNode("QueueHolder");
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
};
