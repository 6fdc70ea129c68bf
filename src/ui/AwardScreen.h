#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/GameServices.h"

namespace eng {
class Image;
class Label;
}  // namespace eng
class Award;
class ScrollSnap;

// The awards screen: pages of award tiles browsed with the scroll-snap
// control and two page buttons. On its first frame it asks the game services
// for the achievements and shows what they answer; awards the answer does
// not name show as not begun. Left/Right (shoulder buttons, d-pad) turn the
// pages, Escape (B) goes back.
class AwardScreen : public eng::Behaviour<AwardScreen> {
public:
    std::vector<eng::Ref<Award>> awards;
    eng::Ref<eng::Label> totalScoreText;  // awards won, "7 / 24"
    eng::Ref<ScrollSnap> scrollController;
    eng::Ref<eng::Node> pageLeftBtn;
    eng::Ref<eng::Node> pageRightBtn;
    // One dot per page; the current page's is lit.
    std::vector<eng::Ref<eng::Image>> pageDots;

    // Shows both page buttons, then hides the right one on the last page or
    // else the left one on the first; lights the page's dot.
    void OnSelectionChangeStart(int page);
    void BackButton();
    void ShowAchievements(const std::vector<svc::AchievementView>& achievements);
    // The title and description of a tile in the current language: the
    // score or the rows and times of its award, with words the game already
    // has for them.
    static void Describe(Award& award);
    // Steps, bar, lock and the dimming of one tile.
    static void ShowProgress(Award& award, const svc::AchievementView* achievement);

protected:
    void Start() override;
    void Update() override;

private:
    bool interactionEnabled_ = true;
};
