#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Cloud;

// Drifts a fixed set of clouds (its children, each a sprite with a Cloud)
// across the camera's view. Clouds enter one at a time from the right, each
// only once the one before has fully come into view, and leave on the left;
// a cloud that left waits, inactive, to be chosen again. The ranges must make
// the speeds negative, so the clouds move leftwards. Movement is frame time x
// speed, so clouds stand still while the game is paused.
class CloudsController : public eng::Behaviour<CloudsController> {
public:
    std::vector<eng::Ref<Cloud>> clouds;
    float minSpeed = -0.4f;
    float maxSpeed = -0.2f;
    float minGap = 0.f;
    float maxGap = 2.f;
    // The camera's world rectangle as the first frame found it.
    eng::Rect viewportBounds;

    // Whether the cloud has gone past the view's left edge as the camera
    // shows it now.
    [[nodiscard]] bool isCloudLeft(const Cloud& cloud) const;
    // One inactive cloud, uniformly at random; nullptr when all are active.
    [[nodiscard]] Cloud* getRandomInactiveCloud();
    // The cloud's drawn width at the controller's scale.
    [[nodiscard]] float Width(const Cloud& cloud) const;

protected:
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] float RightEdge() const { return viewportBounds.x + viewportBounds.w; }
    std::vector<Cloud*> inactive_;  // reused by every draw
};
