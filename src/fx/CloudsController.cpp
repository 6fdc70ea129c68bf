/*
 * Recycles clouds through the active flag of their nodes: an active cloud drifts, an inactive one
 * waits to be drawn. Start gives each cloud a speed and a gap and sets those beyond the right edge
 * waiting; Update moves the active ones, retires those past the left edge and lets at most one in
 * per frame. The right edge is the one Start stored, while the left edge is read from the camera
 * at each test.
 */
#include "fx/CloudsController.h"

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/Cloud.h"
#include "fx/DisplayUtils.h"

float CloudsController::Width(const Cloud& cloud) const {
    const auto* sprite = cloud.node().GetComponent<eng::SpriteRenderer>();
    return sprite ? sprite->DrawnSize().x * node().localScale.x : 0.f;
}

bool CloudsController::isCloudLeft(const Cloud& cloud) const {
    const eng::Rect view = ServicePW::DisplayUtils::getViewportBounds(node().engine().camera());
    // With the view starting at x = -5 and a cloud 2 wide, the cloud counts as gone below x = -6.
    return cloud.node().WorldPosition().x < view.x - Width(cloud) * 0.5f;
}

Cloud* CloudsController::getRandomInactiveCloud() {
    inactive_.clear();
    for (const eng::Ref<Cloud>& ref : clouds)
        if (Cloud* cloud = ref.Get(); cloud && !cloud->node().ActiveSelf()) inactive_.push_back(cloud);
    if (inactive_.empty()) return nullptr;
    return inactive_[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(inactive_.size())))];
}

void CloudsController::Start() {
    viewportBounds = ServicePW::DisplayUtils::getViewportBounds(node().engine().camera());
    for (const eng::Ref<Cloud>& ref : clouds) {
        Cloud* cloud = ref.Get();
        if (!cloud) continue;
        cloud->speed = eng::Random::Range(minSpeed, maxSpeed);
        cloud->gap = eng::Random::Range(minGap, maxGap);
        if (cloud->node().WorldPosition().x > RightEdge()) cloud->node().SetActive(false);
    }
}

void CloudsController::Update() {
    const float dt = node().engine().clock().deltaTime;
    bool rightEdgeTaken = false;
    for (const eng::Ref<Cloud>& ref : clouds) {
        Cloud* cloud = ref.Get();
        if (!cloud || !cloud->node().ActiveSelf()) continue;
        eng::Node& n = cloud->node();
        n.localPosition.x += dt * cloud->speed;
        if (isCloudLeft(*cloud)) {
            n.SetActive(false);
            cloud->gap = eng::Random::Range(minGap, maxGap);
        }
        // A cloud still waiting out its gap beyond the edge counts too, so no second one is sent
        // in behind it.
        if (n.WorldPosition().x + Width(*cloud) * 0.5f > RightEdge()) rightEdgeTaken = true;
    }
    if (rightEdgeTaken) return;
    if (Cloud* next = getRandomInactiveCloud()) {
        eng::Node& n = next->node();
        // With the edge at 5, a width of 2 and a gap of 1.5 the cloud is put at 7.5.
        n.SetWorldPosition({RightEdge() + Width(*next) * 0.5f + next->gap, n.WorldPosition().y});
        n.SetActive(true);
    }
}
