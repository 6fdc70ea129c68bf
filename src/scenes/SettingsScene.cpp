/*
 * Builds the settings screen in code: a main canvas with the buttons and the version text, then a
 * popup canvas over which the language and controls popups are built. The screen component is made
 * first because the back, gear, language and link listeners all forward to it. The controls and
 * reset buttons skip it and open their own popups, so their listeners are attached only once those
 * popups exist.
 */
#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "audio/SfxPlayer.h"
#include "scenes/Ambience.h"
#include "scenes/MenuIcons.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceIcons.h"
#include "fx/CloudsController.h"
#include "ui/ControlsPopup.h"
#include "ui/FocusNavigator.h"
#include "ui/LanguagePopup.h"
#include "ui/ResetProgressMessage.h"
#include "ui/SettingsScreen.h"

namespace scenes {
namespace {
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
const eng::Color kBlue = eng::Color::Rgb255(66, 133, 214);
const eng::Color kQuiet{1.f, 1.f, 1.f, 0.16f};
const eng::Color kRed = eng::Color::Rgb255(229, 72, 77);
}  // namespace

void BuildSettingsScene(eng::Engine& engine) {
    eng::Node* canvas = MenuParts::BuildScreen(engine, "settingsCanvas");
    auto* screen = engine.CreateNode("SettingsScreen")->AddComponent<SettingsScreen>();

    // Positions are an anchor, as a fraction of the canvas, plus an offset. Offsets lead inwards
    // from an edge: -120 from y = 1 here, +90 from y = 0 for the version text.
    eng::Button* back =
        SceneKit::IconButton(canvas, "buttonBack", {0.f, 1.f}, {120.f, -120.f}, 150.f, kQuiet, ServiceIcons::Back());
    back->AddListener([screen] { screen->BackButton(); });

    // The big gear is the hidden control: a run of quick taps on it erases
    // all progress.
    eng::Node* gear = SceneKit::Rect(canvas, "settingsGear", {0.5f, 1.f}, {0.f, -380.f}, {300.f, 300.f});
    auto* gearImage = gear->AddComponent<eng::Image>();
    gearImage->sprite = MenuIcons::Gear();
    gearImage->color = eng::Color{0.62f, 0.75f, 1.f, 0.9f};
    // From here on a lookup by the name settingsGear no longer finds this node.
    gear->SetName("buttonSecret");
    auto* secret = gear->AddComponent<eng::Button>();
    secret->tint = false;
    secret->AddListener([screen] { screen->SecretButton(); });

    eng::Button* language = MenuParts::PillButton(canvas, "buttonLanguage", kCentre, {0.f, 230.f}, {760.f, 170.f},
                                                  kBlue, MenuIcons::Globe(), "LANGUAGE_TXT", 70);
    language->AddListener([screen] { screen->LanguageButton(); });

    struct Link {
        const char* name;
        const eng::Sprite& icon;
        // A pointer to member lets one loop wire every link to its own handler.
        void (SettingsScreen::*handler)();
    };
    const Link links[] = {{"buttonPrivacy", MenuIcons::Shield(), &SettingsScreen::PrivacyButton},
                          {"buttonFacebook", MenuIcons::People(), &SettingsScreen::FacebookButton},
                          {"buttonMail", MenuIcons::Envelope(), &SettingsScreen::MailButton}};
    // The three links and, in their row and their style, the controls.
    const auto rowX = [](std::size_t i) { return -360.f + 240.f * static_cast<float>(i); };
    for (std::size_t i = 0; i < std::size(links); ++i) {
        eng::Button* b = SceneKit::IconButton(canvas, links[i].name, kCentre, {rowX(i), -20.f}, 170.f, kQuiet, links[i].icon);
        // The handler is copied into the listener because the links table is a local and is gone
        // once the scene is built.
        b->AddListener([screen, handler = links[i].handler] { (screen->*handler)(); });
    }
    // The fourth slot, rowX(3) = -360 + 720 = 360, mirrors the first at -360 and keeps the row
    // centred. Another link would push this button to 600, so the row's start would have to move
    // too.
    eng::Button* controlsButton = SceneKit::IconButton(canvas, "buttonControls", kCentre, {rowX(std::size(links)), -20.f},
                                                       170.f, kQuiet, MenuIcons::Gamepad());

    eng::Button* reset = MenuParts::PillButton(canvas, "buttonResetProgress", kCentre, {0.f, -300.f}, {460.f, 150.f},
                                               kRed.WithAlpha(0.85f), MenuIcons::Bin());
    SceneKit::Text(canvas, "versionText", {0.5f, 0.f}, {0.f, 90.f}, {600.f, 60.f},
                   std::string("v") + BuildSettings::VERSION, 36)
        ->color = eng::Color{1.f, 1.f, 1.f, 0.4f};

    // Passed to BuildPopupCanvas before either popup builder gets it; building a popup earlier
    // would hand it null.
    eng::Image* shade = nullptr;
    eng::Node* popupCanvas = MenuParts::BuildPopupCanvas(engine, shade);
    // The language listener captured the screen, not the popup, so the popup can be set this late,
    // as long as it is before a press.
    screen->languagePopup = MenuParts::BuildLanguagePopup(popupCanvas, shade);
    ControlsPopup* controls = MenuParts::BuildControlsPopup(popupCanvas, shade);
    controlsButton->AddListener([controls] {
        SfxPlayer::PlayButton();
        controls->Show();
    });
    // Less motion switched on here hides the drifting clouds at once; switched
    // off, they show again from the next screen on.
    controls->onLessMotionChanged = [&engine](bool lessMotion) {
        if (!lessMotion) return;
        // Looked up at each change instead of captured, so a scene without clouds is simply
        // skipped.
        if (CloudsController* clouds = engine.FindComponent<CloudsController>()) Ambience::HideClouds(*clouds);
    };

    ResetProgressMessage* message = MenuParts::BuildResetMessage(engine);
    reset->AddListener([message] {
        // The node is made active first, so that Show runs on an active node.
        message->node().SetActive(true);
        message->Show();
    });
    // While the popup waits for a new key, every key is its own.
    screen->node().AddComponent<FocusNavigator>()->enabledWhen = [controls] { return !controls->Capturing(); };
}

}  // namespace scenes
