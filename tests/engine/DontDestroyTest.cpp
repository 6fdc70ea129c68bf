#include <vector>

#include "EngineFixture.h"
#include "engine/core/DontDestroy.h"
#include "engine/core/Node.h"

namespace {
using eng::DontDestroy;
using eng::Node;

// A scene that brings two kept objects, one keyed by its name and one by an
// explicit key, and a plain one.
void KeptScene(eng::Engine& e) {
    e.CreateNode("App")->AddComponent<DontDestroy>();
    e.CreateNode("Music")->AddComponent<DontDestroy>()->key = "audio";
    e.CreateNode("Plain");
}

std::vector<Node*> Named(const eng::Engine& engine, const char* name) {
    std::vector<Node*> out;
    for (const auto& root : engine.Roots())
        if (root->Name() == name && !root->IsDestroyed()) out.push_back(root.get());
    return out;
}

TEST_F(EngineTest, TheFirstClaimOfAKeyIsKeptAndALaterDuplicateGoesWithItsObject) {
    engine.RegisterScene("Kept", KeptScene);
    engine.LoadSceneNow("Kept");
    Frames(1);
    Node* app = engine.FindByName("App");
    Node* music = engine.FindByName("Music");
    ASSERT_TRUE(app->GetComponent<DontDestroy>()->IsKept());
    EXPECT_EQ(DontDestroy::Holder(engine, "audio"), music->GetComponent<DontDestroy>());

    engine.LoadSceneNow("Kept");  // the same scene again brings duplicates
    Frames(1);
    EXPECT_EQ(Named(engine, "App"), std::vector<Node*>{app});
    EXPECT_EQ(Named(engine, "Music"), std::vector<Node*>{music});
    EXPECT_EQ(Named(engine, "Plain").size(), 1u);  // the new one; the old went with its scene

    // Once the kept object is gone, the next claim of its key wins.
    app->Destroy();
    Frames(1);
    engine.LoadSceneNow("Kept");
    Frames(1);
    ASSERT_EQ(Named(engine, "App").size(), 1u);
    EXPECT_TRUE(Named(engine, "App")[0]->GetComponent<DontDestroy>()->IsKept());
}
}  // namespace
