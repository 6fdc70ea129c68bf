/*
 * Works out the whole wait once in Start and hands it to a routine, so later changes to the delay
 * or the clip do not move the moment of removal.
 */
#include "fx/AnimationAutoDestroy.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"

void AnimationAutoDestroy::Start() {
    const auto* animator = node().GetComponent<eng::Animator>();
    const float length = animator ? animator->CurrentClipLength() : 0.f;
    node().StartRoutine(DestroyAfter(length + delay));
}

eng::Routine AnimationAutoDestroy::DestroyAfter(float seconds) {
    co_await eng::WaitSeconds{seconds};
    node().Destroy();
}
