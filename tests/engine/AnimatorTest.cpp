/*
 * Plays named clips on a small block-like node and checks when they start, end and get dropped. A
 * trigger runs the clip's start function at once, and a clip with a duration calls its end
 * function when that much game time has passed. The tests see the first through the gloss child's
 * alpha and the second through a counter on the root, stepping the engine by frames of 1/60 s.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TintComponent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"

namespace {
using eng::Animator;
using eng::Node;

// Stands for the game's block: receives the end event of its flash.
struct FlashListener : eng::Behaviour<FlashListener> {
    int flashesEnded = 0;
};

// Looks the child up from the animator that is passed in, not from the template. That lets a clip
// registered once work on the nodes of whichever clone plays it.
TintComponent* Gloss(Animator& a) { return a.node().FindChild("gloss")->GetComponent<TintComponent>(); }

// A block-like template: an animator on the root, a gloss child with a colour,
// the three gloss clips registered the way a scene would.
class AnimatorTest : public EngineTest {
protected:
    Node* block = nullptr;

    void SetUp() override {
        block = engine.CreateTemplate("block");
        block->AddComponent<FlashListener>();
        block->CreateChild("gloss")->AddComponent<TintComponent>()->color = eng::Color::White.WithAlpha(0.f);
        auto* animator = block->AddComponent<Animator>();
        animator->AddClip("GlossOpaque", [](Animator& a) { Gloss(a)->SetAlpha(1.f); });
        animator->AddClip("GlossZeroAlpha", [](Animator& a) { Gloss(a)->SetAlpha(0.f); });
        // One ping-pong loop runs 0.15 s up to alpha 1 and 0.15 s back, which fills the clip's 0.3
        // s exactly. Changing one of these times without the other would end the clip in
        // mid-flash.
        animator->AddClip(
            "GlossAnim", [](Animator& a) { eng::Tween::Alpha(Gloss(a), 1.f, 0.15f).SetLoopsPingPong(1); }, 0.3f,
            [](Animator& a) { a.node().GetComponent<FlashListener>()->flashesEnded++; });
    }
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipAndTheEndEventFollowsItsDurationInGameTime) {
    Node* b = engine.Instantiate(*block);
    auto* animator = b->GetComponent<Animator>();
    auto* listener = b->GetComponent<FlashListener>();
    animator->SetTrigger("GlossOpaque");
    EXPECT_EQ(Gloss(*animator)->color.a, 1.f) << "a clip starts inside the call";
    animator->SetTrigger("GlossZeroAlpha");
    // An unknown trigger is ignored: it neither throws nor disturbs the alpha just set.
    animator->SetTrigger("NoSuchTrigger");
    EXPECT_EQ(Gloss(*animator)->color.a, 0.f);

    animator->SetTrigger("GlossAnim");
    // 9 frames are 0.15 s, the turning point of the flash.
    Frames(9);
    EXPECT_NEAR(Gloss(*animator)->color.a, 1.f, 1e-4f);
    engine.SetTimeScale(0.f);
    Seconds(1.f);
    EXPECT_EQ(listener->flashesEnded, 0) << "a paused game holds the clip";
    engine.SetTimeScale(1.f);
    Frames(8);
    EXPECT_EQ(listener->flashesEnded, 0) << "17 frames are less than the clip's 0.3 s";
    Frames(1);
    EXPECT_EQ(listener->flashesEnded, 1);
    EXPECT_EQ(Gloss(*animator)->color.a, 0.f) << "the flash is over";
    EXPECT_FALSE(animator->IsPlaying());
    Seconds(1.f);
    EXPECT_EQ(listener->flashesEnded, 1);
}

TEST_F(AnimatorTest, ClonesPlayTheirOwnClipsOnTheirOwnNodes) {
    Node* first = engine.Instantiate(*block);
    // A clone of a clone, so the clips must survive being copied twice.
    Node* second = engine.Instantiate(*first);
    first->GetComponent<Animator>()->SetTrigger("GlossAnim");
    second->GetComponent<Animator>()->SetTrigger("GlossOpaque");
    Frames(9);
    EXPECT_NEAR(Gloss(*first->GetComponent<Animator>())->color.a, 1.f, 1e-4f);
    EXPECT_EQ(Gloss(*second->GetComponent<Animator>())->color.a, 1.f);
    EXPECT_EQ(block->FindChild("gloss")->GetComponent<TintComponent>()->color.a, 0.f);
    Seconds(0.5f);
    EXPECT_EQ(first->GetComponent<FlashListener>()->flashesEnded, 1);
    EXPECT_EQ(second->GetComponent<FlashListener>()->flashesEnded, 0);
}

TEST_F(AnimatorTest, ANewTriggerOrDeactivationDropsThePlayingClip) {
    Node* b = engine.Instantiate(*block);
    auto* animator = b->GetComponent<Animator>();
    auto* listener = b->GetComponent<FlashListener>();

    animator->SetTrigger("GlossAnim");
    // 5 frames are 0.083 s, well inside the flash, so both its tween and its end event are still
    // pending when it is cut off.
    Frames(5);
    animator->SetTrigger("GlossZeroAlpha");
    Seconds(1.f);
    EXPECT_EQ(Gloss(*animator)->color.a, 0.f) << "the flash's tween no longer drives the gloss";
    EXPECT_EQ(listener->flashesEnded, 0);

    animator->SetTrigger("GlossAnim");
    Frames(5);
    b->SetActive(false);  // back to a pool
    const float frozen = Gloss(*animator)->color.a;
    Seconds(1.f);
    EXPECT_EQ(Gloss(*animator)->color.a, frozen);
    // Switching the node on again does not resume the dropped clip; its end event stays away for
    // good.
    b->SetActive(true);
    Seconds(1.f);
    EXPECT_EQ(listener->flashesEnded, 0);

    // An end event may set the next trigger.
    animator->AddClip("Chain", {}, 0.1f, [](Animator& a) { a.SetTrigger("GlossAnim"); });
    // Chain has no start function and ends after 0.1 s; the flash it sets off ends 0.3 s later, at
    // 0.4 s, inside the half second waited. The count of 1 comes from the flash, as Chain's own
    // end does not count.
    animator->SetTrigger("Chain");
    Seconds(0.5f);
    EXPECT_EQ(listener->flashesEnded, 1);
}
}  // namespace
