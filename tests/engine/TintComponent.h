#pragma once
#include "engine/render/ColorTarget.h"
#include "engine/core/Component.h"

// The smallest colour target: what sprites, images and labels offer tweens.
class TintComponent : public eng::Behaviour<TintComponent>, public eng::ColorTarget {
public:
    eng::Color color = eng::Color::White;
    [[nodiscard]] eng::Color GetColor() const override { return color; }
    void SetColor(eng::Color c) override { color = c; }
};
