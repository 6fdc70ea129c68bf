#pragma once
#include "engine/ColorTarget.h"
#include "engine/Component.h"

// The smallest colour target: what sprites, images and labels offer tweens.
class TintComponent : public eng::Behaviour<TintComponent>, public eng::ColorTarget {
public:
    eng::Color color = eng::Color::White;
    [[nodiscard]] eng::Color GetColor() const override { return color; }
    void SetColor(eng::Color c) override { color = c; }
};
