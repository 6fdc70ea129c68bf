/*
 * Drives the whole menu from one table, so hiding and sliding in cover the same elements. Awake
 * stores each element's resting place in the origin field its row names and parks the element off
 * screen; Show then moves its y back to that place. Awake has to come first, or Show would aim at
 * origins not yet recorded.
 */
#include "ui/MenuTweener.h"
#include "ui/Motion.h"

#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "ui/PanelTweener.h"

namespace {
// Member pointers name fields, not objects, so one constant table serves every instance; `this->*`
// picks the instance's own field.
struct Slide {
    eng::Ref<eng::Node> MenuTweener::*element;
    eng::Vec2 MenuTweener::*origin;
    bool fromTop;
    float duration;
    float delay;  // after the start delay
};

// The order in which the menu comes together: Play and Settings first, the
// title after them, the small buttons one after the other.
constexpr Slide kSlides[] = {
    {&MenuTweener::gameTitle, &MenuTweener::gameTitleOrigin, true, 0.3f, 0.2f},
    {&MenuTweener::buttonStart, &MenuTweener::buttonStartOrigin, true, 0.3f, 0.f},
    {&MenuTweener::buttonSettings, &MenuTweener::buttonSettingsOrigin, false, 0.3f, 0.f},
    {&MenuTweener::buttonMore, &MenuTweener::buttonMoreOrigin, false, 0.2f, 0.f},
    {&MenuTweener::buttonRateUs, &MenuTweener::buttonRateUsOrigin, false, 0.2f, 0.2f},
    {&MenuTweener::buttonLeaders, &MenuTweener::buttonLeadersOrigin, false, 0.2f, 0.4f},
    {&MenuTweener::buttonAchievements, &MenuTweener::buttonAchievementsOrigin, false, 0.2f, 0.6f},
};
}  // namespace

void MenuTweener::Awake() {
    // A loop of its own: every place is read before the first element is moved away.
    for (const Slide& s : kSlides) this->*s.origin = PanelTweener::cloneLocalPosition((this->*s.element).Get());
    for (const Slide& s : kSlides) {
        eng::Node* element = (this->*s.element).Get();
        if (s.fromTop)
            PanelTweener::hideObjectTopScreen(canvas.Get(), element);
        else
            PanelTweener::hideObjectBottomScreen(canvas.Get(), element);
    }
}

void MenuTweener::Show(float startDelay) {
    for (const Slide& s : kSlides) {
        eng::Node* element = (this->*s.element).Get();
        if (!element) continue;
        // Ends an earlier slide, so that a repeated Show does not leave two tweens pulling at one
        // element.
        eng::Tween::Kill(element);
        eng::Tween::LocalMoveY(element, (this->*s.origin).y, Motion::Seconds(s.duration))
            .SetEase(eng::Ease::OutCirc)
            .SetDelay(Motion::Seconds(startDelay + s.delay))
            .SetIgnoreTimeScale(true);
    }
}
