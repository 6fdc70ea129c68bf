#include "scenes/Ambience.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/Cloud.h"
#include "fx/CloudsController.h"
#include "fx/FlyingRects.h"
#include "fx/SineScaler.h"
#include "progress/DeviceSettingsStore.h"
#include "scenes/AmbientArt.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {
// One cloud as the scene lays it out: its shape, its share of the height
// band (0 bottom, 1 top), its width in world units, its opacity, and its x
// at the start (beyond the right edge: it waits to come in).
struct CloudPlace {
    int shape;
    float height;
    float width;
    float alpha;
    float x;
};
constexpr float kWaiting = 100.f;
constexpr std::array<CloudPlace, 6> kClouds{{
    {0, 0.88f, 4.2f, 0.75f, -1.2f},
    {1, 0.55f, 3.0f, 0.5f, 2.6f},
    {2, 0.2f, 3.8f, 0.6f, kWaiting},
    {1, 0.72f, 2.4f, 0.4f, kWaiting},
    {0, 0.35f, 3.3f, 0.55f, kWaiting},
    {2, 0.02f, 2.8f, 0.45f, kWaiting},
}};
}  // namespace

CloudsController* Ambience::AddClouds(eng::Engine& engine, eng::Node* parent, float bottom, float top) {
    eng::Node* root = engine.CreateNode("clouds", parent);
    auto* controller = root->AddComponent<CloudsController>();
    // Slow enough to stay in the background: a cloud takes half a minute
    // and more to cross the view.
    controller->minSpeed = -0.32f;
    controller->maxSpeed = -0.16f;
    controller->minGap = 0.3f;
    controller->maxGap = 2.5f;
    for (std::size_t i = 0; i < kClouds.size(); ++i) {
        const CloudPlace& place = kClouds[i];
        eng::Node* n = root->CreateChild("cloud" + std::to_string(i));
        auto* sprite = n->AddComponent<eng::SpriteRenderer>();
        sprite->sprite = AmbientArt::Cloud(place.shape);
        const eng::Vec2 own = sprite->sprite.WorldSize();
        sprite->size = {place.width, place.width * own.y / own.x};
        sprite->color = eng::Color{1.f, 1.f, 1.f, place.alpha};
        sprite->sortingOrder = CLOUDS_ORDER;
        n->localPosition = {place.x, bottom + (top - bottom) * place.height};
        controller->clouds.emplace_back(n->AddComponent<Cloud>());
    }
    if (DeviceSettingsStore::LessMotion()) HideClouds(*controller);
    return controller;
}

FlyingRects* Ambience::AddFlyingRects(eng::Engine& engine, eng::Node* parent, eng::Vec2 start) {
    eng::Node* root = engine.CreateNode("FlyingRects", parent);
    root->SetWorldPosition(start);
    auto* rects = root->AddComponent<FlyingRects>();
    rects->sprite = AmbientArt::FlyingRect();
    rects->sortingOrder = FLYING_RECTS_ORDER;
    // Without a picture every rectangle it makes draws nothing.
    if (DeviceSettingsStore::LessMotion()) rects->sprite = eng::Sprite{};
    return rects;
}

void Ambience::HideClouds(CloudsController& controller) {
    // A cloud keeps its size, so it still comes and goes as before.
    for (const eng::Ref<Cloud>& cloud : controller.clouds)
        if (Cloud* c = cloud.Get())
            if (auto* sprite = c->node().GetComponent<eng::SpriteRenderer>()) sprite->sprite = eng::Sprite{};
}

eng::Image* Ambience::FrostedCard(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                                  eng::Vec2 size) {
    eng::Node* card = SceneKit::Rect(parent, name, anchor, position, size);
    auto* image = card->AddComponent<eng::Image>();
    image->sprite = AmbientArt::FrostedCard();
    return image;
}

void Ambience::Breathe(eng::Node& node, float amount, float speed) {
    if (DeviceSettingsStore::LessMotion()) return;
    auto* scaler = node.AddComponent<SineScaler>();
    scaler->scaleRange = {amount, amount};
    scaler->speed = speed;
}

}  // namespace scenes
