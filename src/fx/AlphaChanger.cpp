#include "fx/AlphaChanger.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace {
float Between(eng::Vec2 range) { return eng::Random::Range(range.x, range.y); }
}  // namespace

void AlphaChanger::Start() {
    if (auto* sprite = node().GetComponent<eng::SpriteRenderer>()) sprite->SetAlpha(Between(maxAlpha));
}

void AlphaChanger::playAlpha() {
    if (isPlaying) return;
    auto* sprite = node().GetComponent<eng::SpriteRenderer>();
    if (!sprite) return;
    isPlaying = true;
    // The callbacks capture only `this`: they fit the callback's own storage,
    // so an endless twinkle never touches the heap once the tween pool has
    // grown. They cannot outlive this component: its node's tweens end with it.
    eng::Tween::Alpha(sprite, Between(maxAlpha), duration)
        .SetDelay(eng::Random::Range(0.f, MAX_START_DELAY))
        .OnComplete([this] { FadeDown(); });
}

void AlphaChanger::FadeDown() {
    auto* sprite = node().GetComponent<eng::SpriteRenderer>();
    if (!sprite) {
        isPlaying = false;
        return;
    }
    eng::Tween::Alpha(sprite, Between(minAlpha), duration).OnComplete([this] { isPlaying = false; });
}

void AlphaChanger::Stop() {
    eng::Tween::Kill(&node());
    isPlaying = false;
}
