#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/render/TextureRegistry.h"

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
