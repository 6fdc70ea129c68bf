// The controls popup of the settings screen: the keys of each action with the
// controller's buttons beside them, the two volume sliders, full screen, less
// motion, the default keys and the help page.
#include <array>
#include <string>

#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/RectTransform.h"
#include "scenes/MenuIcons.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceIcons.h"
#include "ui/ControlsPopup.h"
#include "ui/VolumeSlider.h"

namespace scenes {
namespace {
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
const eng::Color kPopupColour{0.12f, 0.14f, 0.24f, 1.f};
// Must stay below kPopupColour, since the two are initialised in the order they stand. Going 14
// percent of the way to white lifts red from 0.12 to about 0.24.
const eng::Color kKeyFace = eng::Color::Lerp(kPopupColour, eng::Color::White, 0.14f);
const eng::Color kQuiet{1.f, 1.f, 1.f, 0.18f};
const eng::Color kSoft{0.72f, 0.8f, 0.95f, 1.f};
const eng::Color kGreen = eng::Color::Rgb255(76, 175, 80);
const eng::Color kBlue = eng::Color::Rgb255(66, 133, 214);

// Positions on the panel are offsets from its centre with y growing upwards. Half its size is 490
// by 790, so the bottom buttons at -610, 124 high, end at -672.
constexpr eng::Vec2 kPanelSize{980.f, 1580.f};
constexpr float kTitleY = 720.f;
// Row i stands at 520 - 108 * i. The sixth row is at -20 and its 104 high label ends at -72, clear
// of the slider label that begins at -110; a seventh, at -128, would run into it.
constexpr float kFirstRowY = 520.f;
constexpr float kRowGap = 108.f;
// Three columns share a row: labels from -450 to -150, keys from -120 to 240, controller texts
// from 250 to 440. Widening one means moving its neighbours.
constexpr float kLabelX = -300.f, kLabelWidth = 300.f;
constexpr float kKeyX = 60.f, kKeyWidth = 360.f;
constexpr float kPadX = 345.f, kPadWidth = 190.f;
constexpr float kSliderY = -160.f, kSliderGap = 120.f;
constexpr float kTogglesY = -440.f, kBottomY = -610.f;
constexpr eng::Vec2 kWideButton{410.f, 124.f};

// The wording comes from the text key, not from the caller; wrapping lets a longer translation go
// on to a second line within `size`.
eng::Label* Caption(eng::Node* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size, int fontSize,
                    const std::string& key, eng::TextAlign align = eng::TextAlign::Center) {
    eng::Label* label = SceneKit::Text(parent, name, kCentre, position, size, "", fontSize, align);
    label->wrap = true;
    SceneKit::Localize(*label, key);
    return label;
}

eng::Image* Mark(eng::Node* parent, const std::string& name, eng::Vec2 position, float size, const eng::Sprite& sprite,
                 eng::Color colour = eng::Color::White) {
    eng::Node* node = SceneKit::Rect(parent, name, kCentre, position, {size, size});
    auto* image = node->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

// A wide button with its caption and, when `mark` is asked for, a tick or a
// cross at its left that shows the setting.
eng::Button* WideButton(eng::Node* parent, const std::string& name, eng::Vec2 position, eng::Color face,
                        const std::string& key, eng::Image** mark) {
    eng::Image* plate = SceneKit::Panel(parent, name, kCentre, position, kWideButton, face, kWideButton.y * 0.3f);
    auto* button = plate->node().AddComponent<eng::Button>();
    button->targetGraphic = &plate->node();
    // The mark is 60 wide and centred 56 from the left edge, so it ends at 86 and the caption
    // begins at 96. That leaves 410 - 96 - 24 = 290 for the text, centred at x 36; without a mark
    // it is 362 wide and centred at 0.
    const float left = mark ? 96.f : 24.f;
    if (mark)
        *mark = Mark(&plate->node(), name + "Mark", {-kWideButton.x * 0.5f + 56.f, 0.f}, 60.f, ServiceIcons::Cross());
    const float width = kWideButton.x - left - 24.f;
    Caption(&plate->node(), name + "Text", {-kWideButton.x * 0.5f + left + width * 0.5f, 0.f},
            {width, kWideButton.y - 16.f}, 38, key);
    return button;
}

// The bar carries both the button and the slider component, while the fill over it only shows the
// level and stays out of pointer hits. Fill and text both start at full, 360 wide and 100 %; the
// caller attaches onChanged.
VolumeSlider* Slider(eng::Node* page, const std::string& name, float y, const std::string& key) {
    Caption(page, name + "Label", {kLabelX, y}, {kLabelWidth, 100.f}, 44, key, eng::TextAlign::Left);
    eng::Image* bar = SceneKit::Panel(page, name, kCentre, {kKeyX, y}, {kKeyWidth, 44.f}, kQuiet, 22.f);
    auto* button = bar->node().AddComponent<eng::Button>();
    button->targetGraphic = &bar->node();
    button->tint = false;
    eng::Image* fill =
        SceneKit::Panel(&bar->node(), name + "Fill", kCentre, {0.f, 0.f}, {kKeyWidth, 44.f}, kGreen, 22.f);
    fill->raycastTarget = false;
    auto* slider = bar->node().AddComponent<VolumeSlider>();
    slider->fill = &fill->node();
    slider->valueText = SceneKit::Text(page, name + "Value", kCentre, {kPadX, y}, {kPadWidth, 80.f}, "100 %", 38);
    slider->valueText->color = kSoft;
    return slider;
}
}  // namespace

ControlsPopup* MenuParts::BuildControlsPopup(eng::Node* popupCanvas, eng::Image* shade) {
    eng::Image* panel = SceneKit::Panel(popupCanvas, "controls", kCentre, {0.f, 0.f}, kPanelSize, kPopupColour, 56.f);
    eng::Node* body = &panel->node();
    eng::Image* rim = SceneKit::Panel(body, "controlsRim", kCentre, {0.f, kPanelSize.y * 0.5f - 10.f},
                                      {kPanelSize.x - 120.f, 8.f}, eng::Color{0.55f, 0.75f, 1.f, 0.35f}, 4.f);
    rim->raycastTarget = false;
    // Placed on the panel and not on a page, so it is there whichever page is shown.
    eng::Button* close =
        SceneKit::IconButton(body, "buttonClose", {1.f, 1.f}, {-80.f, -80.f}, 110.f, kQuiet, ServiceIcons::Cross());
    // The listeners below capture this component as a plain pointer, so it has to exist before
    // they are added; the close button, made earlier, gets its listener only afterwards.
    auto* popup = body->AddComponent<ControlsPopup>();
    popup->canvas = popupCanvas;
    popup->shadeScreen = shade;
    popup->onSprite = ServiceIcons::Check();
    popup->offSprite = ServiceIcons::Cross();
    close->AddListener([popup] { popup->CloseHandler(); });
    Mark(body, "controlsIcon", {-300.f, kTitleY}, 100.f, MenuIcons::Gamepad(), eng::Color{0.6f, 0.8f, 1.f, 1.f});
    Caption(body, "controlsTitle", {20.f, kTitleY}, {520.f, 110.f}, 64, "CONTROLS_TXT", eng::TextAlign::Left);

    eng::Node* page = SceneKit::Rect(body, "controlsMain", kCentre, {0.f, 0.f}, kPanelSize);
    popup->mainPage = page;
    Mark(page, "padColumnIcon", {kPadX, kFirstRowY + 84.f}, 64.f, MenuIcons::Gamepad(), kSoft);
    for (std::size_t i = 0; i < kGameActionCount; ++i) {
        // The index doubles as the action's value, so the actions must run from 0 to
        // kGameActionCount - 1 without gaps, and popup->rows needs an entry for each.
        const auto action = static_cast<GameAction>(i);
        const std::string name(ActionName(action));
        const float y = kFirstRowY - kRowGap * static_cast<float>(i);
        Caption(page, "keyLabel" + name, {kLabelX, y}, {kLabelWidth, 104.f}, 38, ControlsPopup::ActionTextKey(action),
                eng::TextAlign::Left);
        eng::Image* plate =
            SceneKit::Panel(page, "buttonKey" + name, kCentre, {kKeyX, y}, {kKeyWidth, 88.f}, kKeyFace, 24.f);
        auto* button = plate->node().AddComponent<eng::Button>();
        button->targetGraphic = &plate->node();
        // `action` is captured by value, which ties each button to its own row after the loop has
        // moved on.
        button->AddListener([popup, action] { popup->KeyButton(action); });
        // The row's helpText is set further down, in the help page's loop, which must use the same
        // index for the same action.
        ControlsPopup::ActionRow& row = popup->rows[i];
        row.keyButton = button;
        row.keyText =
            Caption(&plate->node(), "buttonKey" + name + "Text", {0.f, 0.f}, {kKeyWidth - 30.f, 80.f}, 38, "");
        row.padText = Caption(page, "padText" + name, {kPadX, y}, {kPadWidth, 96.f}, 30, "");
        row.padText->color = kSoft;
    }

    popup->musicSlider = Slider(page, "sliderMusic", kSliderY, "MUSIC_TXT");
    popup->musicSlider->onChanged = [popup](int percent) { popup->MusicChanged(percent); };
    popup->effectsSlider = Slider(page, "sliderEffects", kSliderY - kSliderGap, "EFFECTS_TXT");
    popup->effectsSlider->onChanged = [popup](int percent) { popup->EffectsChanged(percent); };

    // WideButton writes `mark` during the call and both toggles share the variable, so it must be
    // stored in fullscreenMark before the second call overwrites it.
    eng::Image* mark = nullptr;
    WideButton(page, "buttonFullscreen", {-225.f, kTogglesY}, kKeyFace, "FULLSCREEN_TXT", &mark)->AddListener([popup] {
        popup->FullscreenButton();
    });
    popup->fullscreenMark = mark;
    WideButton(page, "buttonLessMotion", {225.f, kTogglesY}, kKeyFace, "LESS_MOTION_TXT", &mark)->AddListener([popup] {
        popup->LessMotionButton();
    });
    popup->lessMotionMark = mark;
    WideButton(page, "buttonKeysDefault", {-225.f, kBottomY}, kBlue, "KEYS_DEFAULT_TXT", nullptr)->AddListener([popup] {
        popup->KeysDefaultButton();
    });
    WideButton(page, "buttonControlsHelp", {225.f, kBottomY}, kBlue, "HELP_TXT", nullptr)->AddListener([popup] {
        popup->HelpButton();
    });

    // The help page: the gestures, then every action with its keys and buttons as they are now.
    eng::Node* help = SceneKit::Rect(body, "controlsHelp", kCentre, {0.f, 0.f}, kPanelSize);
    popup->helpPage = help;
    const std::array<const char*, 3> gestures{"GESTURE_SWIPE_TXT", "GESTURE_DRAG_TXT", "GESTURE_TAP_TXT"};
    for (std::size_t i = 0; i < gestures.size(); ++i)
        Caption(help, "gesture" + std::to_string(i), {0.f, 540.f - 120.f * static_cast<float>(i)}, {860.f, 110.f}, 42,
                gestures[i]);
    eng::Image* rule = SceneKit::Panel(help, "helpRule", kCentre, {0.f, 200.f}, {760.f, 4.f}, kQuiet, 2.f);
    rule->raycastTarget = false;
    for (std::size_t i = 0; i < kGameActionCount; ++i) {
        const std::string name(ActionName(static_cast<GameAction>(i)));
        popup->rows[i].helpText =
            Caption(help, "helpKeys" + name, {0.f, 110.f - 100.f * static_cast<float>(i)}, {880.f, 92.f}, 36, "");
    }
    // This button and the help button of the main page both call HelpButton, so that one handler
    // serves both directions.
    SceneKit::IconButton(help, "buttonHelpBack", kCentre, {0.f, kBottomY}, 140.f, kQuiet, ServiceIcons::Back())
        ->AddListener([popup] { popup->HelpButton(); });
    // The help page starts hidden, which leaves the main page as the first one seen. The panel is
    // switched off last, so building the popup does not show it.
    help->SetActive(false);
    body->SetActive(false);
    return popup;
}

}  // namespace scenes
