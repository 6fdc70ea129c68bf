/*
 * Describes the moving background for the state dump: the flying rects and the clouds, each null
 * when its component is missing or has no picture to draw.
 */
#include "app/dump/AmbientDump.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/AlphaChanger.h"
#include "fx/Cloud.h"
#include "fx/CloudsController.h"
#include "fx/FlyingRects.h"

namespace app {
namespace {
nlohmann::json DumpFlyingRects(const FlyingRects* stream) {
    // A stream without a picture (less motion) shows nothing.
    if (!stream || stream->sprite.IsEmpty()) return nullptr;
    // Null until the first rect, so that none at all doesn't read as a rect at 0. Positions 3 and
    // then -2 give minX -2 and maxX 3.
    nlohmann::json minX = nullptr, maxX = nullptr;
    double alphaSum = 0.0;
    int active = 0;
    for (const FlyingRect& entry : stream->flyingRects) {
        const AlphaChanger* rect = entry.Get();
        if (!rect) continue;
        const float x = rect->node().localPosition.x;
        minX = minX.is_null() ? x : std::min(minX.get<float>(), x);
        maxX = maxX.is_null() ? x : std::max(maxX.get<float>(), x);
        // A rect without a sprite still counts as active but adds no alpha.
        if (const auto* sprite = rect->node().GetComponent<eng::SpriteRenderer>()) alphaSum += sprite->color.a;
        ++active;
    }
    return {{"active", active},
            {"pooled", stream->pool.size()},
            {"speedMultiplier", stream->speedMultiplier},
            {"minX", minX},
            {"maxX", maxX},
            {"alphaSum", alphaSum}};
}

// One cloud with a picture is enough, and whether it is active isn't asked: with pictures but no
// active cloud, DumpClouds gives a count of 0 and not null.
bool CloudsShown(const CloudsController& controller) {
    for (const eng::Ref<Cloud>& ref : controller.clouds)
        if (const Cloud* cloud = ref.Get())
            if (const auto* sprite = cloud->node().GetComponent<eng::SpriteRenderer>(); sprite && !sprite->sprite.IsEmpty())
                return true;
    return false;
}

nlohmann::json DumpClouds(const CloudsController* controller) {
    // Clouds that draw nothing (less motion) show nothing.
    if (!controller || !CloudsShown(*controller)) return nullptr;
    nlohmann::json xs = nlohmann::json::array();
    for (const eng::Ref<Cloud>& ref : controller->clouds)
        if (const Cloud* cloud = ref.Get(); cloud && cloud->node().ActiveSelf())
            xs.push_back(cloud->node().WorldPosition().x);
    // Counted while `xs` still holds its values; the next line moves them out.
    const auto active = xs.size();
    return {{"active", active}, {"x", std::move(xs)}};
}
}  // namespace

nlohmann::json DumpAmbient(eng::Engine& engine) {
    return {{"flyingRects", DumpFlyingRects(engine.FindComponent<FlyingRects>())},
            {"clouds", DumpClouds(engine.FindComponent<CloudsController>())}};
}

}  // namespace app
