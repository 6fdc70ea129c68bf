#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/FontRasterizer.h"

namespace vbtest {

// The text rasteriser a test's engine is given (`eng::Engine engine{vbtest::Fonts()}`):
// each engine keeps its own, so no test depends on what an earlier one installed.
[[nodiscard]] std::unique_ptr<eng::FontRasterizer> Fonts();

// For tests of textures, glyphs and art, which belong to an engine: each test
// gets a fresh one, so nothing an earlier test made is still there.
class EngineTest : public ::testing::Test {
protected:
    eng::Engine engine{Fonts()};
};

}  // namespace vbtest
