#include "TestFonts.h"
#include <vector>

#include "EngineFixture.h"
#include "TintComponent.h"
#include "engine/core/Ref.h"

namespace {
using eng::Node;
using eng::Ref;

// Holds links the way game components do: into its own subtree, to an outside
// object, and a list of them.
struct Linker : eng::Behaviour<Linker> {
    Ref<Node> inside;
    Ref<TintComponent> insideTint;
    Ref<Node> outside;
    std::vector<Ref<Node>> many;
};

TEST_F(EngineTest, LinksIntoAClonedTemplatePointAtTheCopyAndOutsideLinksStay) {
    Node* outside = engine.CreateNode("outside");
    Node* tmpl = engine.CreateTemplate("piece");
    Node* child = tmpl->CreateChild("child");
    auto* tint = child->AddComponent<TintComponent>();
    auto* linker = tmpl->AddComponent<Linker>();
    linker->inside = child;
    linker->insideTint = tint;
    linker->outside = outside;
    linker->many = {Ref<Node>(child), Ref<Node>(outside)};

    Node* copy = engine.Instantiate(*tmpl);
    auto* copied = copy->GetComponent<Linker>();
    Node* copiedChild = copy->FindChild("child");
    EXPECT_EQ(copied->inside.Get(), copiedChild);
    EXPECT_EQ(copied->insideTint.Get(), copiedChild->GetComponent<TintComponent>());
    EXPECT_EQ(copied->outside.Get(), outside);
    ASSERT_EQ(copied->many.size(), 2u);
    EXPECT_EQ(copied->many[0].Get(), copiedChild);
    EXPECT_EQ(copied->many[1].Get(), outside);
    // The template's own links are untouched.
    EXPECT_EQ(linker->inside.Get(), child);
}

// A component whose copy constructor assigns its link instead of copying it.
struct AssigningLinker : eng::Behaviour<AssigningLinker> {
    AssigningLinker() = default;
    AssigningLinker(const AssigningLinker& other) : Behaviour(other) { inside = other.inside; }
    Ref<Node> inside;
};

TEST_F(EngineTest, ALinkAssignedWhileCloningIsRemappedToo) {
    Node* tmpl = engine.CreateTemplate("piece");
    Node* child = tmpl->CreateChild("child");
    tmpl->AddComponent<AssigningLinker>()->inside = child;
    Node* copy = engine.Instantiate(*tmpl);
    EXPECT_EQ(copy->GetComponent<AssigningLinker>()->inside.Get(), copy->FindChild("child"));
}

TEST_F(EngineTest, ALinkToAFreedObjectReadsAsEmpty) {
    Node* target = engine.CreateNode("target");
    Ref<Node> link = target;
    Ref<TintComponent> tintLink = target->AddComponent<TintComponent>();
    EXPECT_TRUE(link);
    target->Destroy();
    Frames(1);
    EXPECT_FALSE(link);
    EXPECT_EQ(tintLink.Get(), nullptr);
    // A new object in the freed slot is not mistaken for the old one.
    engine.CreateNode("newcomer");
    EXPECT_EQ(link.Get(), nullptr);
}

// A link keeps the component it found, for that object in that engine only:
// a later engine whose object has the same id is asked afresh, and the link
// reads empty once that object is gone.
TEST(RefTest, AComponentLinkIsFoundAfreshInAnotherEngineAndEmptyOnceItsObjectGoes) {
    Ref<TintComponent> link;
    {
        eng::Engine first{vbtest::Fonts()};
        link = first.CreateNode("a")->AddComponent<TintComponent>();
        ASSERT_NE(link.Get(), nullptr);
    }
    eng::Engine second{vbtest::Fonts()};
    eng::Node* node = second.CreateNode("a");
    auto* tint = node->AddComponent<TintComponent>();
    ASSERT_EQ(link.Id(), node->Id()) << "the same slot and generation as in the first engine";
    EXPECT_EQ(link.Get(), tint);
    EXPECT_EQ(link.Get(), tint);
    node->Destroy();
    second.Step(1.f / 60.f);
    EXPECT_EQ(link.Get(), nullptr);
}
}  // namespace
