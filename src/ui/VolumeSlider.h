#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

// A volume from 0 to 100 % in steps of 10, on a bar that also carries a
// button so the focus ring can reach it. A tap or a drag along the bar sets
// the step under the pointer; with the ring on it, Left and Right (the
// d-pad) take a step (the focus navigator hands them over).
class VolumeSlider : public eng::Behaviour<VolumeSlider> {
public:
    static constexpr int STEP = 10;
    static constexpr int MAX = 100;

    // The filled part, a child stretched from the bar's left edge.
    eng::Ref<eng::Node> fill;
    // Shows "70 %".
    eng::Ref<eng::Label> valueText;
    // Called with the new value whenever the player changes it.
    std::function<void(int)> onChanged;

    [[nodiscard]] int Value() const { return value_; }
    // Shows the value without calling onChanged.
    void SetValue(int percent);
    // One step up (+1) or down (-1), as the player asked.
    void Step(int direction);

protected:
    void Update() override;

private:
    void Change(int percent);

    int value_ = MAX;
    bool dragging_ = false;
};
