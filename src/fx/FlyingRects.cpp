/*
 * Runs a stream of rectangles between two lists, active and pooled. Start empties both and fills
 * the whole length; after that each physics step may add one rectangle at x 0, moves all the
 * active ones, keeps their twinkles going and retires those past the end. generateFlyingRect and
 * releaseFlyingRect are the two ends of that cycle, one taking from the front of the pool and the
 * other adding to its back.
 */
#include "fx/FlyingRects.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/AlphaChanger.h"

// With the default speed and delay and a physics step of 0.02 s this is 0.003 x 500 / 20 = 0.075.
float FlyingRects::Spacing() const { return baseSpeed * baseDelay / (1000.f * node().engine().clock().fixedDeltaTime); }

void FlyingRects::Start() {
    flyingRects.clear();
    pool.clear();
    prewarm();
}

void FlyingRects::prewarm() {
    const float d = Spacing();
    // A spacing of zero would make the loop's bound infinite. At a spacing of 0.075 and a length
    // of 10 the bound is 133.3, which gives 134 rectangles.
    if (d <= 0.f) return;
    for (int i = 0; static_cast<float>(i) < static_cast<float>(maxDist) / d; ++i) {
        AlphaChanger* rect = generateFlyingRect();
        rect->node().localPosition.x = d * static_cast<float>(i);
        rect->playAlpha();
    }
}

void FlyingRects::FixedUpdate() {
    passedTime += node().engine().clock().fixedDeltaTime * 1000.f;
    // At multiplier 2 a birth is due after 250 ms instead of 500, while each step below is twice
    // as long.
    if (passedTime >= baseDelay / speedMultiplier) {
        passedTime = 0.f;
        // The newcomer joins the list before the loop, so it takes its first step and starts its
        // twinkle in this same call.
        generateFlyingRect();
    }
    const float step = baseSpeed * speedMultiplier;
    releaseList_.clear();
    for (const FlyingRect& entry : flyingRects) {
        AlphaChanger* rect = entry.Get();
        if (!rect) continue;
        eng::Node& n = rect->node();
        n.localPosition.x += step;
        rect->playAlpha();
        if (n.localPosition.x > static_cast<float>(maxDist)) releaseList_.push_back(rect);
    }
    // Releasing erases from flyingRects, so it has to wait until the loop over that list has
    // ended.
    for (AlphaChanger* rect : releaseList_) releaseFlyingRect(rect);
}

AlphaChanger* FlyingRects::generateFlyingRect() {
    AlphaChanger* rect = nullptr;
    // Pooled objects normally live as long as this one; a missing one is skipped.
    while (!rect && !pool.empty()) {
        rect = pool.front().Get();
        pool.erase(pool.begin());
    }
    if (!rect) {
        // Both lists can then hold every rectangle made, so moving one
        // between them never allocates.
        const std::size_t made = flyingRects.size() + pool.size() + 1;
        flyingRects.reserve(made);
        pool.reserve(made);
        releaseList_.reserve(made);
        eng::Node* n = node().engine().CreateNode("FlyingRect", &node());
        auto* renderer = n->AddComponent<eng::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingLayer = sortingLayer;
        renderer->sortingOrder = sortingOrder;
        rect = n->AddComponent<AlphaChanger>();
    }
    eng::Node& n = rect->node();
    const int lane = getNextIndex();
    n.localPosition = {0.f, biasY * static_cast<float>(lane)};
    const float s = getRandomScale();
    n.localScale = {s, s};
    n.SetWorldRotation(node().WorldRotation());
    n.SetActive(true);
    flyingRects.push_back({&n, rect});
    return rect;
}

int FlyingRects::getNextIndex() {
    if (linesCount < 2) return currentIndex = 0;
    // Draw among the other lanes: skip over the last one.
    int lane = eng::Random::Range(0, linesCount - 1);
    // With four lanes and lane 1 used last, the draw is 0, 1 or 2 and becomes 0, 2 or 3.
    if (lane >= currentIndex) ++lane;
    currentIndex = lane;
    return lane;
}

float FlyingRects::getRandomScale() const {
    // The upper bound is left out of the draw, so the defaults give a scale of 0.4 or 0.6.
    return minScale + scaleStep * static_cast<float>(eng::Random::Range(1, maxScaleSteps));
}

void FlyingRects::releaseFlyingRect(AlphaChanger* rect) {
    if (!rect) return;
    const auto it = std::find_if(flyingRects.begin(), flyingRects.end(),
                                 [rect](const FlyingRect& entry) { return entry.twinkle == rect; });
    if (it == flyingRects.end()) return;
    // Copied first, because the erase makes the iterator invalid and the pool still needs the
    // entry.
    const FlyingRect entry = *it;
    flyingRects.erase(it);
    rect->Stop();
    rect->node().SetActive(false);
    pool.push_back(entry);
}
