#include <gtest/gtest.h>

#include "TestFonts.h"
#include "LevelFixture.h"
#include "engine/render/SharedArt.h"
#include "engine/render/TextureRegistry.h"
#include "scenes/Icons.h"

// Loading a scene again paints nothing new: its art (ambience and the service
// screens included) is shared, so the texture registry holds the same
// textures after every reload.
TEST_F(LevelTest, ReloadingScenesLeavesNoTexturesBehind) {
    const eng::TextureRegistry& registry = eng::TextureRegistry::Instance();
    StartLevel();
    for (const char* scene :
         {"Level", "MainMenu", "EngineDemo", "AwardsSample", "LeaderboardSample", "AdvertSample"}) {
        engine.LoadSceneNow(scene);
        engine.Step(kDt);
        const std::size_t count = registry.LiveCount(), bytes = registry.LiveBytes();
        for (int i = 0; i < 3; ++i) {
            engine.LoadSceneNow(scene);
            engine.Step(kDt);
        }
        EXPECT_EQ(registry.LiveCount(), count) << scene;
        EXPECT_EQ(registry.LiveBytes(), bytes) << scene;
    }
    bool labelled = false;
    for (const auto& entry : registry.List()) labelled = labelled || entry.label.starts_with("well ");
    EXPECT_TRUE(labelled) << "the well's art is listed under its name";
}

// Painted at a smaller output scale, the well has fewer pixels but covers the
// same part of the world.
class SceneArt : public vbtest::EngineTest {};

TEST_F(SceneArt, TheWellPaintedSmallerKeepsItsWorldSize) {
    const eng::Sprite full = scenes::Icons::Well(10, 20, 78, 108.f);
    eng::SharedArt::SetOutputScale(0.5f);
    const eng::Sprite half = scenes::Icons::Well(10, 20, 78, 108.f);
    eng::SharedArt::SetOutputScale(1.f);
    EXPECT_NE(half.texture, full.texture);
    EXPECT_EQ(half.rect.w, 394);
    EXPECT_EQ(half.rect.h, 784);
    EXPECT_NEAR(half.WorldSize().x, full.WorldSize().x, 1e-4f);
    EXPECT_NEAR(half.WorldSize().y, full.WorldSize().y, 1e-4f);
    EXPECT_EQ(scenes::Icons::Well(10, 20, 78, 108.f).texture, full.texture) << "each scale is painted once";
}

// The level draws its texts ahead over its first frames; nothing it makes
// ahead is a texture until drawn, so the registry (and the state dump's
// texture list) reads the same before and after.
TEST_F(LevelTest, TextDrawnAheadMakesNoTextureUntilItIsDrawn) {
    const eng::TextureRegistry& registry = eng::TextureRegistry::Instance();
    StartLevel();
    const auto ids = [&registry] {
        std::vector<eng::TextureId> out;
        for (const auto& e : registry.List()) out.push_back(e.id);
        return out;
    };
    const std::vector<eng::TextureId> before = ids();
    Seconds(3.f);
    EXPECT_EQ(ids(), before);
}
