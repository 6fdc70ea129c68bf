#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Input;
}

// A horizontal page control: the children of `content` are pages one
// `pageWidth` wide, laid side by side from the left on the first frame. A
// pointer pressed inside the control's own rectangle and moved sideways
// drags the content; on release the content settles on a page: the next or
// previous one when the drag covered PAGE_FRACTION of a page or ended as a
// quick swipe, else the page it started from. Settling slides on real time,
// so the control works while the game is paused.
//
// onSelectionChangeStart runs with the page the control heads for whenever
// that page changes (a drag that falls back to its page announces nothing);
// onDrag runs with the content's anchored position on every frame a drag
// moves it. Handlers belong to objects of the same screen.
class ScrollSnap : public eng::Behaviour<ScrollSnap> {
public:
    static constexpr float SNAP_DURATION = 0.25f;
    static constexpr float PAGE_FRACTION = 0.2f;
    static constexpr float SWIPE_SPEED = 1200.f;  // logical pixels per second
    static constexpr float SWIPE_REST = 0.1f;     // seconds
    // Sideways travel before a press becomes a drag, so a tap stays a tap.
    static constexpr float DRAG_THRESHOLD = 12.f;
    // How much of the pointer's travel past the first or last page shows.
    static constexpr float EDGE_RESISTANCE = 0.3f;

    eng::Ref<eng::Node> content;
    float pageWidth = 1080.f;

    std::vector<std::function<void(int page)>> onSelectionChangeStart;
    std::vector<std::function<void(eng::Vec2 contentPosition)>> onDrag;

    [[nodiscard]] int PageCount() const;
    // The page shown, or the one a slide heads for.
    [[nodiscard]] int CurrentPage() const { return page_; }
    [[nodiscard]] bool IsDragging() const { return dragging_; }
    // Slides to the page (clamped to the pages there are), announcing it when
    // it differs from the current one.
    void ChangePage(int page);
    void NextScreen() { ChangePage(page_ + 1); }
    void PreviousScreen() { ChangePage(page_ - 1); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // The one pointer the control follows: the mouse or the first touch.
    struct Pointer {
        bool down = false, held = false, up = false;
        eng::Vec2 position;
    };
    [[nodiscard]] static Pointer ReadPointer(const eng::Input& input);
    [[nodiscard]] bool Inside(eng::Vec2 screen) const;
    void Drag(eng::Vec2 pointer, float dt);
    void Release();
    void SetContentX(float x);
    [[nodiscard]] float ContentX() const;
    void Announce(int page);

    int page_ = 0;
    bool pressed_ = false;
    bool dragging_ = false;
    float pressX_ = 0.f;
    float startContentX_ = 0.f;
    float lastX_ = 0.f;
    float velocity_ = 0.f;
    float restingFor_ = 0.f;
};
