/*
 * Builds the parts that menu screens are put together from: the screen itself, pill buttons,
 * popups with their shade, the reset message and the loading screen. A popup's builder makes the
 * nodes, adds the component that runs them, hands it pointers to what it works on and ties the
 * buttons to its handlers. BuildPopupCanvas has to run before the popup builders, which take its
 * canvas and shade. The popups, the shade, the reset message and the loading screen are left
 * switched off for their users to show.
 */
#include "scenes/MenuParts.h"

#include <array>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/RectTransform.h"
#include "localization/LanguageFonts.h"
#include "scenes/Ambience.h"
#include "scenes/LevelLook.h"
#include "scenes/MenuIcons.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceIcons.h"
#include "scenes/Sounds.h"
#include "ui/FocusNavigator.h"
#include "ui/LanguagePopup.h"
#include "ui/LoadingSpinner.h"
#include "ui/MoreGamesPopup.h"
#include "ui/RateUsPopup.h"
#include "ui/ResetProgressMessage.h"
#include "ui/ScreenOverlayController.h"

namespace scenes {
namespace {
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
const eng::Color kPopupColour{0.12f, 0.14f, 0.24f, 1.f};
const eng::Color kGreen = eng::Color::Rgb255(76, 175, 80);
const eng::Color kRed = eng::Color::Rgb255(229, 72, 77);
const eng::Color kGold = eng::Color::Rgb255(255, 196, 46);
const eng::Color kQuiet{1.f, 1.f, 1.f, 0.18f};

// An icon is a picture only. It takes no pointer hits, so a press on the icon of a button still
// reaches the button's plate.
eng::Image* Icon(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position, float size,
                 const eng::Sprite& sprite, eng::Color colour = eng::Color::White) {
    eng::Node* node = SceneKit::Rect(parent, name, anchor, position, {size, size});
    auto* image = node->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

// The caption starts empty and localization fills it from the key. It is found by name, the
// button's own with "Text" added, so this relies on SceneKit::ButtonWithText naming it that way.
eng::Button* TextButton(eng::Node* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size, eng::Color face,
                        const std::string& key) {
    eng::Button* button = SceneKit::ButtonWithText(parent, name, kCentre, position, size, face, "", 68);
    SceneKit::Localize(*button->node().FindChild(name + "Text")->GetComponent<eng::Label>(), key);
    return button;
}

// The panel of a popup, hidden; its close button sits in the top-right corner.
eng::Node* PopupPanel(eng::Node* canvas, const std::string& name, eng::Vec2 size, eng::Button*& close) {
    eng::Image* panel = SceneKit::Panel(canvas, name, kCentre, {0.f, 0.f}, size, kPopupColour, 56.f);
    eng::Node* body = &panel->node();
    // A thin line of light just inside the top edge: on a panel 860 high the edge is at 430 and
    // the line's centre at 420. It stops 60 short of each side, which keeps it clear of the
    // rounded corners of 56.
    eng::Image* rim = SceneKit::Panel(body, name + "Rim", kCentre, {0.f, size.y * 0.5f - 10.f}, {size.x - 120.f, 8.f},
                                      eng::Color{0.55f, 0.75f, 1.f, 0.35f}, 4.f);
    rim->raycastTarget = false;
    // Handed back without a listener, because the handler belongs to a component the caller has
    // yet to add. At 80 from the corner and 110 wide, it leaves a margin of 25.
    close = SceneKit::IconButton(body, "buttonClose", {1.f, 1.f}, {-80.f, -80.f}, 110.f, kQuiet, ServiceIcons::Cross());
    // Switched off already here, so callers add their component and contents to an inactive panel.
    body->SetActive(false);
    return body;
}

// The two store popups differ only in picture, number of pictures and question. Popup must have
// the fields canvas and shadeScreen and the methods OpenHandler and CloseHandler.
template <class Popup>
Popup* StoreLinkPopup(eng::Node* canvas, eng::Image* shade, const std::string& name, const eng::Sprite& picture,
                      int pictures, const std::string& questionKey) {
    eng::Button* close = nullptr;
    eng::Node* body = PopupPanel(canvas, name, {920.f, 860.f}, close);
    auto* popup = body->AddComponent<Popup>();
    popup->canvas = canvas;
    popup->shadeScreen = shade;
    const float gap = 120.f;
    // Keeps the row centred: five pictures run from x -240 to 240, three from -120 to 120.
    for (int i = 0; i < pictures; ++i)
        Icon(body, name + "Picture", kCentre, {gap * (static_cast<float>(i) - (pictures - 1) * 0.5f), 250.f}, 110.f,
             picture, kGold);
    eng::Label* question = SceneKit::Text(body, name + "Question", kCentre, {0.f, 30.f}, {800.f, 260.f}, "", 60);
    question->wrap = true;
    SceneKit::Localize(*question, questionKey);
    eng::Button* open = TextButton(body, "buttonOpen", {0.f, -270.f}, {500.f, 160.f}, kGreen, "OPEN_TXT");
    open->AddListener([popup] { popup->OpenHandler(); });
    close->AddListener([popup] { popup->CloseHandler(); });
    return popup;
}

// Each language under its own name, in its own script's face.
struct LanguageEntry {
    const char* code;
    const char* name;
    // A function and not a face, so a face is fetched only when the popup is built and the table
    // can be a compile-time constant.
    eng::FontFace& (*face)();
};
// The order here is the order on screen, three to a row, and also that of the popup's
// languageButtons.
constexpr std::array<LanguageEntry, 15> kLanguages{{
    {"en", "English", &LanguageFonts::Main},
    {"de", "Deutsch", &LanguageFonts::Main},
    {"fr", "Français", &LanguageFonts::Main},
    {"es", "Español", &LanguageFonts::Main},
    {"pl", "Polski", &LanguageFonts::Main},
    {"it", "Italiano", &LanguageFonts::Main},
    {"sv", "Svenska", &LanguageFonts::Main},
    {"pt", "Português", &LanguageFonts::Main},
    {"uk", "Українська", &LanguageFonts::Main},
    {"zh", "中文", &LanguageFonts::Chinese},
    {"ko", "한국어", &LanguageFonts::Korean},
    {"ru", "Русский", &LanguageFonts::Main},
    {"tr", "Türkçe", &LanguageFonts::Main},
    {"ja", "日本語", &LanguageFonts::Japanese},
    {"nl", "Nederlands", &LanguageFonts::Main},
}};
}  // namespace

eng::Node* MenuParts::BuildScreen(eng::Engine& engine, const std::string& canvasName) {
    LevelLook::BuildBackdrop(engine);
    Ambience::AddClouds(engine);
    return SceneKit::Canvas(engine, canvasName, SCREEN_ORDER);
}

// The proportions follow from the height: half of it as corner radius gives the round ends, and
// the icon takes 0.56 of it. With a caption key the icon sits at the left end and the caption
// fills the rest; with an empty key the icon stands alone in the centre and fontSize goes unused.
eng::Button* MenuParts::PillButton(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                                   eng::Vec2 size, eng::Color face, const eng::Sprite& icon,
                                   const std::string& captionKey, int fontSize) {
    eng::Image* plate = SceneKit::Panel(parent, name, anchor, position, size, face, size.y * 0.5f);
    auto* button = plate->node().AddComponent<eng::Button>();
    button->targetGraphic = &plate->node();
    const float iconSize = size.y * 0.56f;
    const bool captioned = !captionKey.empty();
    Icon(&plate->node(), name + "Icon", captioned ? eng::Vec2{0.f, 0.5f} : kCentre,
         captioned ? eng::Vec2{size.y * 0.55f, 0.f} : eng::Vec2{}, iconSize, icon);
    if (captioned) {
        // The caption runs from 0.95 of the height to 0.4 of it short of the right end, and its
        // position is the middle of that stretch. For a button of 720 by 200 the icon covers x 54
        // to 166, and the caption starts at 190, is 450 wide and is centred at 415. A button must
        // be wider than 1.35 times its height to leave the caption room.
        const float left = size.y * 0.95f;
        eng::Label* caption = SceneKit::Text(&plate->node(), name + "Text", {0.f, 0.5f},
                                             {left + (size.x - left - size.y * 0.4f) * 0.5f, 0.f},
                                             {size.x - left - size.y * 0.4f, size.y}, "", fontSize);
        SceneKit::Localize(*caption, captionKey);
    }
    return button;
}

eng::Node* MenuParts::BuildPopupCanvas(eng::Engine& engine, eng::Image*& shade) {
    eng::Node* canvas = SceneKit::Canvas(engine, "popupCanvas", POPUP_ORDER);
    // The zero size does not matter, as Stretch then spreads the shade over the whole canvas; the
    // overlay and the loading cover below are made the same way. The pointer goes out through the
    // parameter, for the popups to share.
    shade = SceneKit::Panel(canvas, "shadeScreen", kCentre, {0.f, 0.f}, {0.f, 0.f}, eng::Color{0.f, 0.f, 0.f, 0.4f});
    shade->node().GetComponent<eng::RectTransform>()->Stretch();
    shade->node().SetActive(false);
    return canvas;
}

RateUsPopup* MenuParts::BuildRateUsPopup(eng::Node* popupCanvas, eng::Image* shade) {
    return StoreLinkPopup<RateUsPopup>(popupCanvas, shade, "rateUsPopup", MenuIcons::Star(), 5, "RATE_US");
}

MoreGamesPopup* MenuParts::BuildMoreGamesPopup(eng::Node* popupCanvas, eng::Image* shade) {
    return StoreLinkPopup<MoreGamesPopup>(popupCanvas, shade, "moreGamesPopup", MenuIcons::Grid(), 3, "MORE_GAMES");
}

// Lays the languages out as a grid of buttons that share one handler, and hands the popup the
// buttons and the frame that marks a choice.
LanguagePopup* MenuParts::BuildLanguagePopup(eng::Node* popupCanvas, eng::Image* shade) {
    eng::Button* close = nullptr;
    eng::Node* body = PopupPanel(popupCanvas, "languagePopup", {980.f, 1440.f}, close);
    auto* popup = body->AddComponent<LanguagePopup>();
    popup->canvas = popupCanvas;
    popup->shadeScreen = shade;
    close->AddListener([popup] { popup->CloseHandler(); });
    Icon(body, "languageIcon", {0.5f, 1.f}, {-250.f, -100.f}, 100.f, MenuIcons::Globe(),
         eng::Color{0.6f, 0.8f, 1.f, 1.f});
    eng::Label* title = SceneKit::Text(body, "languageTitle", {0.5f, 1.f}, {40.f, -100.f}, {460.f, 110.f}, "", 70,
                                       eng::TextAlign::Left);
    SceneKit::Localize(*title, "LANGUAGE_TXT");

    constexpr eng::Vec2 kCell{280.f, 150.f};
    // Columns stand at x -300, 0 and 300. With the 60 taken off below, the five rows are centred
    // at y 330, 120, -90, -300 and -510. A sixth row would land at -720, on the panel's bottom
    // edge, so a sixteenth language needs tighter spacing or a taller panel.
    constexpr float kColumnGap = 300.f, kRowGap = 210.f, kTop = 390.f;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        const LanguageEntry& entry = kLanguages[i];
        const float x = kColumnGap * (static_cast<float>(i % 3) - 1.f);
        const float y = kTop - kRowGap * static_cast<float>(i / 3);
        // The language code goes into the button's name, and the click handler is given nothing
        // but the button.
        const std::string name = std::string("Btn_") + entry.code;
        // Opaque faces: the cheapest to fill, and the popup is drawn every
        // frame it shows.
        eng::Button* button =
            SceneKit::ButtonWithText(body, name, kCentre, {x, y - 60.f}, kCell,
                                     eng::Color::Lerp(kPopupColour, eng::Color::White, 0.1f), entry.name, 44);
        // Small corners: the soft edge is the costly part to draw.
        button->node().GetComponent<eng::Image>()->cornerRadius = 26.f;
        // A language's name is not translated, so no localization picks its font: the face that
        // has its script is set here.
        eng::Label* caption = button->node().FindChild(name + "Text")->GetComponent<eng::Label>();
        caption->font = &entry.face();
        popup->languageButtons.emplace_back(button);
        // Each listener captures its own button, which is how the shared handler can tell them
        // apart.
        button->AddListener([popup, button] { popup->OnLanguageClick(*button); });
    }
    // The frame is 306 by 176, so it stands 13 outside a button on each side.
    eng::Node* marker = SceneKit::Rect(body, "buttonSelect", kCentre, {0.f, 0.f}, kCell + eng::Vec2{26.f, 26.f});
    auto* frame = marker->AddComponent<eng::Image>();
    // Static, so the frame is drawn once even if the popup is built again.
    static const eng::Sprite markerSprite = FocusNavigator::FrameSprite(kGreen);
    frame->sprite = markerSprite;
    frame->type = eng::ImageType::Sliced;
    frame->sliceScale = 0.5f;
    frame->raycastTarget = false;
    popup->buttonSelect = marker;
    return popup;
}

// Builds two canvases, one for the dimming overlay and one for the message, each with its own
// order. The message is given the overlay's controller, so the overlay has to be made first.
ResetProgressMessage* MenuParts::BuildResetMessage(eng::Engine& engine) {
    eng::Node* overlayCanvas = SceneKit::Canvas(engine, "overlayCanvas", OVERLAY_ORDER);
    // Starts fully clear: the overlay dims nothing until its alpha is raised.
    eng::Image* dim = SceneKit::Panel(overlayCanvas, "screenOverlay", kCentre, {0.f, 0.f}, {0.f, 0.f},
                                      eng::Color{0.f, 0.f, 0.f, 0.f});
    dim->node().GetComponent<eng::RectTransform>()->Stretch();
    // Outside the canvas it switches off.
    auto* overlay = engine.CreateNode("ScreenOverlay")->AddComponent<ScreenOverlayController>();
    overlay->canvas = overlayCanvas;
    overlay->screenOverlay = dim;

    eng::Node* canvas = SceneKit::Canvas(engine, "messageCanvas", MESSAGE_ORDER);
    // The holder carries the component and the sound, while the visible panel is a child of it,
    // handed over as `message`. The panel can thus be moved or hidden without touching the
    // component's own node.
    eng::Node* holder = SceneKit::Rect(canvas, "resetMessage", kCentre, {0.f, 0.f}, {1080.f, 1920.f});
    holder->AddComponent<eng::AudioSource>()->outputGroup = "effectsVol";
    auto* message = holder->AddComponent<ResetProgressMessage>();
    message->screenOverlay = overlay;
    message->messageSound = &Sounds::Get().informer;

    eng::Image* panel = SceneKit::Panel(holder, "message", kCentre, {0.f, 0.f}, {900.f, 820.f}, kPopupColour, 56.f);
    eng::Node* body = &panel->node();
    message->message = body;
    Icon(body, "messageWarning", kCentre, {-110.f, 220.f}, 170.f, MenuIcons::Warning(), kGold);
    Icon(body, "messageBin", kCentre, {110.f, 220.f}, 170.f, MenuIcons::Bin(), eng::Color{1.f, 0.55f, 0.55f, 1.f});
    // "Best score: 1234 becomes 0", with no words of its own to translate:
    // the player's own best, an arrow, the 0 it becomes.
    eng::Label* best = SceneKit::Text(body, "messageHighscore", kCentre, {0.f, 60.f}, {800.f, 100.f}, "", 56);
    SceneKit::Localize(*best, "HIGHSCORE_TXT");
    eng::Label* before = SceneKit::Text(body, "messageHighscoreNow", kCentre, {-250.f, -50.f}, {380.f, 100.f}, "", 64,
                                        eng::TextAlign::Right);
    // Localized without a key, because the text is a number and not a translation.
    SceneKit::Localize(*before);
    message->highscoreNow = before;
    // The back arrow, turned half round, points from the old score to the new one.
    Icon(body, "messageArrow", kCentre, {0.f, -50.f}, 72.f, ServiceIcons::Back())->node().localRotation = 180.f;
    // The old score is aligned right and ends at x -60; this one is aligned left and starts at 60.
    // Both therefore keep 24 from the arrow, however many digits the score has.
    SceneKit::Text(body, "messageZero", kCentre, {250.f, -50.f}, {380.f, 100.f}, "0", 64, eng::TextAlign::Left);
    eng::Button* confirm =
        SceneKit::IconButton(body, "buttonResetConfirm", kCentre, {-180.f, -240.f}, 190.f, kRed, ServiceIcons::Check());
    eng::Button* cancel = SceneKit::IconButton(body, "buttonResetCancel", kCentre, {180.f, -240.f}, 190.f,
                                               eng::Color{0.45f, 0.52f, 0.7f, 1.f}, ServiceIcons::Cross());
    confirm->AddListener([message] { message->OnReset(); });
    cancel->AddListener([message] { message->OnClose(); });
    message->buttons = {confirm, cancel};
    // Only the holder is switched off. The two canvases and the overlay's controller are left on.
    holder->SetActive(false);
    return message;
}

// The canvas is the one switch: it is returned inactive, and turning it on shows the cover, the
// title and the spinner together.
eng::Node* MenuParts::BuildLoadingScreen(eng::Engine& engine) {
    eng::Node* canvas = SceneKit::Canvas(engine, "loadingScreen", LOADING_ORDER);
    eng::Image* cover =
        SceneKit::Panel(canvas, "loadingCover", kCentre, {0.f, 0.f}, {0.f, 0.f}, eng::Color::Rgb255(16, 18, 40));
    cover->node().GetComponent<eng::RectTransform>()->Stretch();
    eng::Label* title =
        SceneKit::Text(canvas, "loadingTitle", kCentre, {0.f, 160.f}, {1000.f, 200.f}, "Vitrell Blocks", 120);
    title->font = &LevelLook::DisplayFont();
    eng::Image* spinner = Icon(canvas, "loadingSpinner", kCentre, {0.f, -160.f}, 150.f, MenuIcons::Spinner(),
                               eng::Color{0.6f, 0.8f, 1.f, 1.f});
    spinner->node().AddComponent<LoadingSpinner>();
    canvas->SetActive(false);
    return canvas;
}

}  // namespace scenes
