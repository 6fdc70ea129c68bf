/*
 * Keeps a volume as a multiple of STEP and shows it as a bar and a text. Update turns the pointer
 * into a percentage and Step adds or takes one step; both go through Change, which stores the
 * value with SetValue and reports it only if it moved.
 */
#include "ui/VolumeSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Label.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UiLayout.h"

void VolumeSlider::SetValue(int percent) {
    // Rounds to the nearest step, halves upwards: 74 gives 79 / 10 * 10 = 70, and 75 gives 80.
    // Clamping comes last, so a step up from 100 stays at 100.
    value_ = std::clamp((percent + STEP / 2) / STEP * STEP, 0, MAX);
    if (eng::Node* bar = fill.Get()) {
        auto* rect = bar->GetComponent<eng::RectTransform>();
        const auto* own = node().GetComponent<eng::RectTransform>();
        if (rect && own) {
            const float width = own->sizeDelta.x * static_cast<float>(value_) / MAX;
            rect->sizeDelta.x = width;
            // Shifts the centre so the left edge stays put: with a bar 200 wide at 70 %, width is
            // 140 and x is -30, which leaves the left edge at -100.
            bar->localPosition.x = (width - own->sizeDelta.x) * 0.5f;
            bar->SetActive(value_ > 0);
        }
    }
    if (eng::Label* label = valueText.Get()) label->text = std::to_string(value_) + " %";
}

void VolumeSlider::Step(int direction) { Change(value_ + (direction > 0 ? STEP : -STEP)); }

void VolumeSlider::Change(int percent) {
    const int before = value_;
    SetValue(percent);
    if (value_ != before && onChanged) onChanged(value_);
}

void VolumeSlider::Update() {
    const eng::Input& in = node().engine().input();
    eng::Vec2 at;
    bool held = false, began = false;
    if (in.TouchCount() > 0) {
        const eng::Touch& touch = in.Touches().front();
        at = touch.position;
        held = touch.phase != eng::TouchPhase::Ended && touch.phase != eng::TouchPhase::Cancelled;
        began = touch.phase == eng::TouchPhase::Began;
    } else {
        at = in.MousePosition();
        held = in.GetMouseButton();
        began = in.GetMouseButtonDown();
    }
    if (!held) {
        dragging_ = false;
        return;
    }
    eng::Rect rect;
    // The width test also guards the division below.
    if (!eng::UiLayout::ScreenRect(node(), rect) || rect.w <= 0.f) return;
    if (began) {
        // A little slack around the bar, so a finger need not hit it exactly.
        const eng::Rect reach{rect.x - 30.f, rect.y - 30.f, rect.w + 60.f, rect.h + 60.f};
        // Decided only when the press begins: a drag may then leave the bar, while a press that
        // began elsewhere never takes hold by sliding onto it.
        dragging_ = reach.Contains(at);
    }
    if (!dragging_) return;
    const float share = std::clamp((at.x - rect.x) / rect.w, 0.f, 1.f);
    Change(static_cast<int>(std::lround(share * MAX / STEP)) * STEP);
}
