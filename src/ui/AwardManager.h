#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AwardPopup;

// Meant to queue the popups that announce awards. Nothing sets its popup yet,
// and showing is not written: ShowAward does nothing. The app context owns
// the run's one and installs it as Instance; it keeps what it is given (the
// popup and container links, the positions, the queue) for the whole run.
class AwardManager {
public:
    static constexpr float HIDE_DELAY = 2.f;
    static constexpr float HIDE_DURATION = 0.4f;

    // The context's; std::logic_error when there is none.
    [[nodiscard]] static AwardManager& Instance();

    void ShowAward(int id);
    // After HIDE_DELAY real seconds the popup's award object slides to
    // fromPosition over HIDE_DURATION, ignoring the time scale; then
    // OnAwardHidden. Without a popup, nothing happens.
    void HideAward();
    // Hides the popup container and drops the newest queued id.
    void OnAwardHidden();

    eng::Ref<eng::Node> popupContainer;
    eng::Ref<AwardPopup> awardPopup;
    eng::Vec2 toPosition;
    eng::Vec2 fromPosition;
    std::vector<int> showQueue;
};
