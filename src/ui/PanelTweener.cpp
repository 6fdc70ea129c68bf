/*
 * Moves panel elements past a canvas edge, slides them back and pops statistics lines in one by
 * one. It keeps no state: callers take resting positions and scales first, before anything is
 * hidden or pulsed, and pass them back later.
 */
#include "ui/PanelTweener.h"
#include "ui/Motion.h"

#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "engine/render/UiLayout.h"

eng::Vec2 PanelTweener::cloneLocalPosition(const eng::Node* obj) { return obj ? obj->localPosition : eng::Vec2{}; }

void PanelTweener::hideObjectTopScreen(const eng::Node* canvas, eng::Node* obj) { HideBeyondEdge(canvas, obj, true); }

void PanelTweener::hideObjectBottomScreen(const eng::Node* canvas, eng::Node* obj) {
    HideBeyondEdge(canvas, obj, false);
}

void PanelTweener::HideBeyondEdge(const eng::Node* canvas, eng::Node* obj, bool top) {
    if (!canvas || !obj || !obj->Parent()) return;
    eng::UiFrame canvasFrame, frame, parentFrame;
    if (!eng::UiLayout::FrameOf(*canvas, canvasFrame) || !eng::UiLayout::FrameOf(*obj, frame) ||
        !eng::UiLayout::FrameOf(*obj->Parent(), parentFrame))
        return;
    const float h = frame.rect.h;
    // The pivot's height as a share of the element: a rect 100 high starting at y -50 gives 0.5. A
    // flat element skips the division by zero.
    const float p = h > 0.f ? -frame.rect.y / h : 0.5f;
    const eng::Rect& edges = canvasFrame.rect;
    // For that element on a canvas from -240 to 240, the pivot goes to 240 + 50 = 290 or to -240 -
    // 50 = -290, so its near edge meets the canvas edge.
    const float y = top ? edges.y + edges.h + h * p : edges.y - h * (1.f - p);

    // The pivot's move, measured in the parent's frame, is the move of the local position.
    eng::Transform2D toParent;
    if (!parentFrame.toScreen.Invert(toParent)) return;
    const eng::Vec2 pivot = frame.toScreen.Apply({0.f, 0.f});
    eng::Transform2D fromCanvas;
    if (!canvasFrame.toScreen.Invert(fromCanvas)) return;
    const eng::Vec2 pivotInCanvas = fromCanvas.Apply(pivot);
    const eng::Vec2 target = canvasFrame.toScreen.Apply({pivotInCanvas.x, y});
    obj->localPosition.y += toParent.Apply(target).y - toParent.Apply(pivot).y;
}

void PanelTweener::SlideIn(eng::Node* obj, eng::Vec2 origin, float delay) {
    if (!obj) return;
    eng::Tween::Kill(obj);
    eng::Tween::LocalMoveY(obj, origin.y, Motion::Seconds(SLIDE_DURATION))
        .SetEase(eng::Ease::OutCirc)
        .SetDelay(Motion::Seconds(delay))
        .SetIgnoreTimeScale(true);
}

void PanelTweener::Pulse(eng::Node* obj, eng::Vec2 restingScale) {
    if (!obj) return;
    eng::Tween::Kill(obj);
    // A killed pulse can leave the line part-grown, so the scale is restored before the early
    // return for less motion.
    obj->localScale = restingScale;
    if (!Motion::Decorative()) return;
    eng::Tween::Scale(obj, {PULSE_SCALE, PULSE_SCALE}, PULSE_HALF_DURATION).SetLoopsPingPong(1).SetIgnoreTimeScale(true);
}

PanelTweener::Scales PanelTweener::ScalesOf(const Lines& lines) {
    Scales scales;
    for (std::size_t i = 0; i < LINE_COUNT; ++i) scales[i] = lines[i] ? lines[i]->localScale : eng::Vec2{1.f, 1.f};
    return scales;
}

// The arrays are taken by value because the routine outlives the caller's temporaries.
eng::Routine PanelTweener::ShowLines(Lines lines, Scales restingScales) {
    for (eng::Node* line : lines)
        if (line) line->SetActive(false);
    for (std::size_t i = 0; i < LINE_COUNT; ++i) {
        // The wait precedes the null check, so a missing line keeps its slot and the others still
        // appear at their own multiple of 0.1 s.
        if (i > 0) co_await eng::WaitRealSeconds{LINE_INTERVAL};
        if (!lines[i]) continue;
        lines[i]->SetActive(true);
        Pulse(lines[i], restingScales[i]);
    }
}
