/*
 * Lets the player drag a horizontal row of pages and settles it on one of them. Update reads the
 * pointer each frame and takes a press that began inside the control through Drag, which moves the
 * content, to Release, which picks a page for ChangePage. page_ holds the chosen page and the
 * content's local x what is on screen, so the two can disagree during a drag or a snap.
 */
#include "ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UiLayout.h"

int ScrollSnap::PageCount() const {
    const eng::Node* pages = content.Get();
    return pages ? static_cast<int>(pages->ChildCount()) : 0;
}

void ScrollSnap::Start() {
    eng::Node* pages = content.Get();
    if (!pages) return;
    for (std::size_t i = 0; i < pages->ChildCount(); ++i)
        pages->Child(i)->localPosition.x = pageWidth * static_cast<float>(i);
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    page_ = std::clamp(page_, 0, std::max(0, PageCount() - 1));
    SetContentX(-pageWidth * static_cast<float>(page_));
}

ScrollSnap::Pointer ScrollSnap::ReadPointer(const eng::Input& input) {
    Pointer p;
    // Touch outranks the mouse, and the first touch alone is followed.
    if (!input.Touches().empty()) {
        const eng::Touch& t = input.Touches().front();
        p.down = t.phase == eng::TouchPhase::Began;
        p.up = t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Cancelled;
        p.held = !p.up;
        p.position = t.position;
        return p;
    }
    p.down = input.GetMouseButtonDown();
    p.held = input.GetMouseButton();
    p.up = input.GetMouseButtonUp();
    p.position = input.MousePosition();
    return p;
}

bool ScrollSnap::Inside(eng::Vec2 screen) const {
    eng::UiFrame frame;
    return eng::UiLayout::FrameOf(node(), frame) && frame.ContainsScreenPoint(screen);
}

void ScrollSnap::Update() {
    const Pointer pointer = ReadPointer(node().engine().input());
    const float dt = node().engine().clock().unscaledDeltaTime;
    if (pointer.down && Inside(pointer.position)) {
        pressed_ = true;
        dragging_ = false;
        pressX_ = lastX_ = pointer.position.x;
        velocity_ = restingFor_ = 0.f;
    }
    if (!pressed_) return;
    // The release frame is dragged too, so its last movement counts before Release chooses a page.
    if (pointer.held || pointer.up) Drag(pointer.position, dt);
    if (pointer.up || !pointer.held) Release();
}

void ScrollSnap::Drag(eng::Vec2 pointer, float dt) {
    if (!dragging_) {
        if (std::fabs(pointer.x - pressX_) < DRAG_THRESHOLD) return;
        dragging_ = true;
        eng::Tween::Kill(content.Get());
        // Read after the snap is stopped, so a row caught in mid-move carries on from there.
        // Resetting pressX_ as well keeps it from jumping by the threshold distance.
        startContentX_ = ContentX();
        pressX_ = pointer.x;
    }
    // The speed of the pointer's last moves; a pointer that has rested
    // before its release is no swipe.
    if (pointer.x != lastX_ && dt > 0.f) {
        // Averages old and new speed to smooth jitter: 10 units in 0.02 s is 500, giving 250 from
        // rest and 375 after a second such move.
        velocity_ = velocity_ * 0.5f + (pointer.x - lastX_) / dt * 0.5f;
        restingFor_ = 0.f;
    } else if ((restingFor_ += dt) > SWIPE_REST) {
        velocity_ = 0.f;
    }
    lastX_ = pointer.x;
    float x = startContentX_ + (pointer.x - pressX_);
    const float first = 0.f;
    // The row moves left for later pages: three of width 300 end at -600.
    const float last = -pageWidth * static_cast<float>(std::max(0, PageCount() - 1));
    if (x > first) x = first + (x - first) * EDGE_RESISTANCE;
    if (x < last) x = last + (x - last) * EDGE_RESISTANCE;
    if (x == ContentX()) return;
    SetContentX(x);
    const eng::Vec2 position = content->localPosition;
    const auto handlers = onDrag;  // a handler may change the list
    for (const auto& handler : handlers) handler(position);
}

void ScrollSnap::Release() {
    const bool dragged = dragging_;
    // Cleared first, so a page handler that disables the control does not make OnDisable release
    // the same drag again.
    pressed_ = dragging_ = false;
    if (!dragged) return;
    const float travelled = ContentX() - startContentX_;
    int target = page_;
    // Leftward travel is negative and leads to the next page. Distance or speed is enough alone,
    // and a drag of any length turns at most one page.
    if (travelled <= -pageWidth * PAGE_FRACTION || velocity_ <= -SWIPE_SPEED)
        target = page_ + 1;
    else if (travelled >= pageWidth * PAGE_FRACTION || velocity_ >= SWIPE_SPEED)
        target = page_ - 1;
    ChangePage(target);
}

void ScrollSnap::OnDisable() {
    // A drag cut short settles where it was heading when the control returns.
    if (dragging_) Release();
    pressed_ = dragging_ = false;
}

void ScrollSnap::ChangePage(int page) {
    const int count = PageCount();
    if (count == 0) return;
    page = std::clamp(page, 0, count - 1);
    // Compared before page_ is overwritten: a drag past the last page is clamped back to it, so
    // the row returns without an announcement.
    const bool changed = page != page_;
    page_ = page;
    if (eng::Node* pages = content.Get()) {
        eng::Tween::Kill(pages);
        eng::Tween::LocalMove(pages, {-pageWidth * static_cast<float>(page), pages->localPosition.y}, SNAP_DURATION)
            .SetEase(eng::Ease::OutCubic)
            .SetIgnoreTimeScale(true);
    }
    if (changed) Announce(page);
}

void ScrollSnap::Announce(int page) {
    const auto handlers = onSelectionChangeStart;  // a handler may change the list
    for (const auto& handler : handlers) handler(page);
}

void ScrollSnap::SetContentX(float x) {
    if (eng::Node* pages = content.Get()) pages->localPosition.x = x;
}

float ScrollSnap::ContentX() const {
    const eng::Node* pages = content.Get();
    return pages ? pages->localPosition.x : 0.f;
}
