#pragma once
#include "TestFonts.h"
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

// Advances a fresh engine by explicit seconds at a fixed frame step.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    eng::Engine engine{vbtest::Fonts()};

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
};
