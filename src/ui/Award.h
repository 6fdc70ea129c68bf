#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

// One tile of the awards screen: what the scene gave it to show. The screen
// fills it from the award's progress (AwardScreen::ShowProgress).
class Award : public eng::Behaviour<Award> {
public:
    eng::Ref<eng::Node> awardIcon;
    eng::Ref<eng::Node> awardLock;
    eng::Ref<eng::Label> title;
    eng::Ref<eng::Label> description;
    // The pictures that are dimmed while the award is locked.
    std::vector<eng::Ref<eng::Image>> icons;
    int id = 0;  // index in AwardCatalogue

    // Steps such as "37 / 50" and the bar they fill; an award won in one go
    // has neither.
    eng::Ref<eng::Label> steps;
    eng::Ref<eng::Node> progressBar;
    eng::Ref<eng::Node> progressFill;
    eng::Ref<eng::Node> unlockedMark;
};
