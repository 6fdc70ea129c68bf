#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class Image;
class Label;
}  // namespace eng

// The parts of the popup that would announce a newly won award; AwardManager
// moves its `award` object. No scene builds one yet.
class AwardPopup : public eng::Behaviour<AwardPopup> {
public:
    eng::Ref<eng::Node> award;
    eng::Ref<eng::Node> awardFrom;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Label> title;
    eng::Ref<eng::Label> description;
    const eng::AudioClip* awardSound = nullptr;  // clips live for the whole run
    std::vector<eng::Ref<eng::Image>> icons;
};
