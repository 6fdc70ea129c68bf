/*
 * Builds the level's overlays and speed bar as trees of interface nodes, fills in the fields of
 * the component that runs each one and returns that component for the level scene to wire up.
 * Nothing is started here. The parts are left out of sight in two ways: the informer and the round
 * counter stay active with zero alpha, while the speed segments and the tutorial are switched off
 * as nodes.
 */
#include "scenes/LevelParts.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/RectTransform.h"
#include "game/Informer.h"
#include "game/InformerColor.h"
#include "game/RoundCounter.h"
#include "game/SpeedChanger.h"
#include "scenes/SceneKit.h"
#include "scenes/Sounds.h"
#include "ui/TutorialPopup.h"

namespace scenes {
namespace {

constexpr eng::Vec2 kCentre{0.5f, 0.5f};
const eng::Color kPopupColour{0.12f, 0.14f, 0.22f, 1.f};
const eng::Color kBannerColour{0.16f, 0.18f, 0.28f, 1.f};
const eng::Color kStartColour = eng::Color::Rgb255(76, 175, 80);
// The informer's two colours, for the tutorial's matching lines.
const eng::Color kYellow = eng::Color::Rgb255(245, 203, 39);
// BuildSpeedChanger uses both colours too, as the slow end and the middle of its scale, so a
// change here also recolours the speed bar.
const eng::Color kGreen = eng::Color::Rgb255(108, 216, 58);

// A small picture of rows: `rows` rows of `cols` cells in `colour`.
void Rows(eng::Node* parent, const std::string& name, eng::Vec2 position, int rows, int cols, eng::Color colour) {
    constexpr float kCell = 30.f;
    constexpr float kGap = 4.f;
    // There is one gap fewer than there are cells: ten columns take 10 x 34 - 4 = 336 pixels and
    // two rows take 64.
    const float width = cols * (kCell + kGap) - kGap;
    const float height = rows * (kCell + kGap) - kGap;
    eng::Node* picture = SceneKit::Rect(parent, name, kCentre, position, {width, height});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Positions count from the picture's centre with y upward, so row 0 is the top one.
            // Across ten columns the cell centres run from -168 + 15 = -153 to 153.
            const eng::Vec2 cell{-width * 0.5f + kCell * 0.5f + c * (kCell + kGap),
                                 height * 0.5f - kCell * 0.5f - r * (kCell + kGap)};
            SceneKit::Panel(picture, name + "Cell", kCentre, cell, {kCell, kCell}, colour, 6.f)->raycastTarget = false;
        }
}

}  // namespace

Informer* LevelParts::BuildInformer(eng::Node* parent, eng::Vec2 target) {
    eng::Node* node = SceneKit::Rect(parent, "Informer", kCentre, target, {940.f, 150.f});
    auto* informer = node->AddComponent<Informer>();
    informer->halfDuration = INFORMER_HALF_DURATION;
    informer->centerDelay = INFORMER_CENTER_DELAY;
    // Enters 140 below the target and leaves 140 above it: for a target at y 250 the path runs
    // from 110 to 390.
    informer->enterPoint = target + eng::Vec2{0.f, -140.f};
    informer->targetPoint = target;
    informer->exitPoint = target + eng::Vec2{0.f, 140.f};
    informer->fadeScale = {0.8f, 0.8f};
    // The informer keeps a pointer into the shared Sounds object, which therefore has to outlive
    // it.
    informer->informerSound = &Sounds::Get().informer;
    node->AddComponent<eng::AudioSource>()->outputGroup = "effectsVol";

    eng::Image* banner = SceneKit::Panel(node, "InformerBackground", kCentre, {0.f, 0.f}, {940.f, 150.f},
                                         kBannerColour.WithAlpha(0.f), 44.f);
    // The banner's node stays active while it is transparent, so it must not catch touches meant
    // for what lies beneath it.
    banner->raycastTarget = false;
    informer->background = banner;
    eng::Label* text = SceneKit::Text(node, "InformerText", kCentre, {0.f, 0.f}, {880.f, 150.f}, "", 58);
    text->color = text->color.WithAlpha(0.f);
    // No key: the game sets the text; the label only follows the language's font.
    SceneKit::Localize(*text);
    informer->textField = text;
    return informer;
}

RoundCounter* LevelParts::BuildRoundCounter(eng::Node* parent, eng::Vec2 target) {
    eng::Label* label = SceneKit::Text(parent, "RoundCounter", kCentre, target, {420.f, 420.f}, "", 300);
    label->color = label->color.WithAlpha(0.f);
    // The counter goes on the label's own node. The level scene relies on this when it looks up
    // the label through the counter to set its font and warm up its digits.
    eng::Node* node = &label->node();
    node->AddComponent<eng::AudioSource>()->outputGroup = "effectsVol";
    auto* counter = node->AddComponent<RoundCounter>();
    counter->halfDuration = COUNTER_HALF_DURATION;
    counter->centerDelay = COUNTER_CENTER_DELAY;
    counter->enterPoint = target + eng::Vec2{0.f, -160.f};
    counter->targetPoint = target;
    counter->exitPoint = target + eng::Vec2{0.f, 160.f};
    counter->fadeScale = {0.4f, 0.4f};
    counter->counterSound = &Sounds::Get().counter;
    return counter;
}

SpeedChanger* LevelParts::BuildSpeedChanger(eng::Node* parent, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                                            FlyingRects* flyingRects, int segmentCount) {
    eng::Image* bar = SceneKit::Panel(parent, "speedPanel", anchor, position, size,
                                      eng::Color{1.f, 1.f, 1.f, 0.12f}, size.y * 0.3f);
    bar->raycastTarget = false;
    auto* changer = bar->node().AddComponent<SpeedChanger>();
    changer->flyingRects = flyingRects;
    const float inset = size.y * 0.18f;
    const float gap = inset * 0.6f;
    // What remains after both insets and the gaps is shared equally. A 520 x 40 bar with ten
    // segments has insets of 7.2 and gaps of 4.32, so each is (520 - 14.4 - 38.88) / 10 = 46.67
    // wide. With a count of 0 the divisor becomes 1 and the loop adds nothing.
    const float width = (size.x - 2.f * inset - gap * static_cast<float>(segmentCount - 1)) /
                        static_cast<float>(segmentCount > 0 ? segmentCount : 1);
    for (int i = 0; i < segmentCount; ++i) {
        // Runs from 0 at the first segment to 1 at the last; a lone segment gets 0, which avoids
        // dividing by zero and makes it green.
        const float t = segmentCount > 1 ? static_cast<float>(i) / static_cast<float>(segmentCount - 1) : 0.f;
        // The first half blends green to yellow, the second yellow to red, each with its own 0 to
        // 1 range. Of ten segments, number 4 has t 0.44 and is 0.89 of the way to yellow; number 5
        // has t 0.56 and is 0.11 of the way to red.
        const eng::Color colour = t < 0.5f ? eng::Color::Lerp(kGreen, kYellow, t * 2.f)
                                           : eng::Color::Lerp(kYellow, eng::Color::Rgb255(239, 83, 80), t * 2.f - 1.f);
        const float x = -size.x * 0.5f + inset + width * 0.5f + static_cast<float>(i) * (width + gap);
        eng::Image* segment = SceneKit::Panel(&bar->node(), "speedSegment" + std::to_string(i), kCentre, {x, 0.f},
                                              {width, size.y - 2.f * inset}, colour, (size.y - 2.f * inset) * 0.3f);
        segment->raycastTarget = false;
        segment->node().SetActive(false);
        // Segments are added from left to right, so the list order is also slow to fast.
        changer->speedSegments.push_back(&segment->node());
    }
    return changer;
}

TutorialPopup* LevelParts::BuildTutorialPopup(eng::Engine& engine, int sortingOrder) {
    eng::Node* canvas = SceneKit::Canvas(engine, "tutorialCanvas", sortingOrder);
    // The zero size is a placeholder, since Stretch sets the shade's extent right after.
    eng::Image* shade = SceneKit::Panel(canvas, "tutorialShade", kCentre, {0.f, 0.f}, {0.f, 0.f},
                                        eng::Color{0.f, 0.f, 0.f, TutorialPopup::SHADE_ALPHA});
    shade->node().GetComponent<eng::RectTransform>()->Stretch();

    eng::Image* panel = SceneKit::Panel(canvas, "tutorialPopup", kCentre, {0.f, 0.f}, {920.f, 1160.f},
                                        kPopupColour, 48.f);
    eng::Node* body = &panel->node();
    auto* popup = body->AddComponent<TutorialPopup>();
    popup->canvas = canvas;
    popup->shadeScreen = shade;

    struct Rule {
        const char* key;
        int rows;
        eng::Color colour;
    };
    const Rule rules[] = {
        {"TUTOR_BUILD_LINES", 1, eng::Color{0.55f, 0.62f, 0.8f, 1.f}},
        {"TUTOR_ONE_LINE", 1, kYellow},
        {"TUTOR_TWO_LINES", 2, kGreen},
    };
    // Each rule takes 270 pixels, so y goes 400, 130, -140. The last text is centred at -230 and
    // ends at -295, above the start button's top edge at -440 + 75 = -365. A fourth rule would put
    // its text at -500, over the button, so it needs a new layout.
    float y = 400.f;
    for (const Rule& rule : rules) {
        const std::string name = std::string("tutorial_") + rule.key;
        Rows(body, name + "Picture", {0.f, y + 20.f}, rule.rows, 10, rule.colour);
        eng::Label* line = SceneKit::Text(body, name, kCentre, {0.f, y - 90.f}, {820.f, 130.f}, "", 52);
        SceneKit::Localize(*line, rule.key);
        line->wrap = true;
        y -= 270.f;
    }
    eng::Button* start = SceneKit::ButtonWithText(body, "buttonTutorialStart", kCentre, {0.f, -440.f},
                                                  {520.f, 150.f}, kStartColour, "", 64);
    // The label is found by name, the button's own name followed by "Text", so renaming the button
    // means changing this too. BuildHud also looks up "buttonTutorialStart" by name.
    SceneKit::Localize(*start->node().FindChild("buttonTutorialStartText")->GetComponent<eng::Label>(), "START_TXT");
    // The listener holds a plain pointer, so the popup must live as long as the button, which sits
    // under the popup's own node.
    start->AddListener([popup] { popup->StartHandler(); });

    // Hidden at rest; Show brings up the canvas, the popup and the shade.
    body->SetActive(false);
    // The three nodes are switched off one by one, so turning on the canvas alone reveals neither
    // the popup nor the shade.
    shade->node().SetActive(false);
    canvas->SetActive(false);
    return popup;
}

}  // namespace scenes
