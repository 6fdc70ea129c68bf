#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class AlphaChanger;

// One rectangle of the stream: its object and the twinkle on it. The
// twinkle is reached through the object's link, so it is never used once
// the object is gone; it lives and dies with its object.
struct FlyingRect {
    eng::Ref<eng::Node> object;
    AlphaChanger* twinkle = nullptr;

    // The twinkle while the object lives, else nullptr.
    [[nodiscard]] AlphaChanger* Get() const { return object ? twinkle : nullptr; }
    [[nodiscard]] bool operator==(const FlyingRect& other) const { return object == other.object; }
};

// The background stream of small twinkling rectangles, flowing along the
// object's local x on a few lanes. Its pace follows the game's speed:
// the speed changer sets speedMultiplier to 1 + 0.1 x the speed level. A new
// rectangle is born every baseDelay / speedMultiplier milliseconds (rounded
// up to whole physics steps) so the spacing between two stays about the same
// at every speed: a faster game only makes the stream flow faster.
//
// Movement runs on physics steps, so it is steady at any frame rate and stops
// while the game is paused. Rectangles past maxDist are retired into a pool
// and reused first in, first out; new objects are made only when the pool is
// empty, so the count settles near maxDist / spacing + 1.
class FlyingRects : public eng::Behaviour<FlyingRects> {
public:
    eng::Sprite sprite;
    int linesCount = 4;        // lanes, at least 2
    float biasY = 0.4f;        // local y between two lanes
    float baseSpeed = 0.003f;  // local x per physics step at multiplier 1
    int maxDist = 10;          // local x beyond which a rectangle retires
    float baseDelay = 500.f;   // milliseconds between two births at multiplier 1
    float minScale = 0.2f;
    float scaleStep = 0.2f;
    int maxScaleSteps = 3;
    float speedMultiplier = 1.f;
    // Where the rectangles draw among the world's sprites: the background,
    // above the backdrop and below the play field.
    int sortingLayer = 0;
    int sortingOrder = -50;

    std::vector<FlyingRect> flyingRects;  // active, in the order they were made active
    std::vector<FlyingRect> pool;         // retired, reused oldest first
    int currentIndex = 0;                 // lane of the last rectangle
    float passedTime = 0.f;               // milliseconds since the last birth

    // The distance a rectangle travels between two births, whatever the
    // multiplier: baseSpeed x baseDelay / the physics step in milliseconds.
    [[nodiscard]] float Spacing() const;
    // Fills the lanes from 0 to maxDist at once, so the stream looks settled
    // from the first frame.
    void prewarm();
    // A rectangle at x 0 on the next lane, from the pool when it has one.
    AlphaChanger* generateFlyingRect();
    // A lane other than the last one, drawn uniformly; it becomes the last.
    int getNextIndex();
    [[nodiscard]] float getRandomScale() const;
    // Moves an active rectangle to the pool; anything else is left alone.
    void releaseFlyingRect(AlphaChanger* rect);

    // Objects made so far (active and pooled).
    [[nodiscard]] std::size_t CreatedCount() const { return flyingRects.size() + pool.size(); }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    std::vector<AlphaChanger*> releaseList_;  // reused every step
};
