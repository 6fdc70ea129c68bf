/*
 * Start measures the current clip once and hands the total wait to a routine on the same node,
 * which sleeps and then destroys that node.
 */
#include "fx/AnimationAutoDestroy.h"

#include "engine/Animator.h"
#include "engine/Node.h"

void AnimationAutoDestroy::Start() {
    const auto* animator = node().GetComponent<eng::Animator>();
    const float length = animator ? animator->CurrentClipLength() : 0.f;
    node().StartRoutine(DestroyAfter(length + delay));
}

eng::Routine AnimationAutoDestroy::DestroyAfter(float seconds) {
    co_await eng::WaitSeconds{seconds};
    node().Destroy();
}
