#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {
class Node;
}

// What the panel animators share. An element rests where the scene put it;
// hiding it puts it just outside the top or bottom edge of the canvas, and
// showing it slides its local y back to rest. Everything runs on real time,
// so the panels move while the game is paused. Elements are direct children
// of the canvas or of full-screen children centred on it.
class PanelTweener {
public:
    static constexpr float SLIDE_DURATION = 0.3f;
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_HALF_DURATION = 0.1f;
    static constexpr float LINE_INTERVAL = 0.1f;
    static constexpr std::size_t LINE_COUNT = 4;

    using Lines = std::array<eng::Node*, LINE_COUNT>;
    using Scales = std::array<eng::Vec2, LINE_COUNT>;

    [[nodiscard]] static eng::Vec2 cloneLocalPosition(const eng::Node* obj);
    // The element's lower edge on the canvas's top edge; its local x stays.
    static void hideObjectTopScreen(const eng::Node* canvas, eng::Node* obj);
    // The element's upper edge on the canvas's bottom edge; its local x stays.
    static void hideObjectBottomScreen(const eng::Node* canvas, eng::Node* obj);

    // Slides the local y to the resting y with an ease-out-circular curve.
    // Any earlier move of the element ends first, so a panel shown again
    // starts from the edge and not from where the last slide had got to.
    static void SlideIn(eng::Node* obj, eng::Vec2 origin, float delay);
    // Up to PULSE_SCALE and back to the resting scale.
    static void Pulse(eng::Node* obj, eng::Vec2 restingScale);
    [[nodiscard]] static Scales ScalesOf(const Lines& lines);
    // Hides the statistics lines, then shows them one after the other,
    // LINE_INTERVAL real seconds apart, each with a pulse. Runs on the panel's
    // object, so hiding the panel ends it and the lines not yet shown stay
    // hidden.
    static eng::Routine ShowLines(Lines lines, Scales restingScales);

private:
    static void HideBeyondEdge(const eng::Node* canvas, eng::Node* obj, bool top);
};
