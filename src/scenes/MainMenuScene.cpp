/*
 * Builds the main menu: the title, a start and a settings button, a row of four small buttons, two
 * hidden popups, the loading screen and the components that run them. The nodes come first,
 * because MenuTweener and MainMenu are handed plain pointers to them. The listeners come after
 * MainMenu exists, because each press goes through its listener to one MainMenu handler.
 */
#include "engine/core/Engine.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "fx/AlphaButton.h"
#include "pieces/BlockArt.h"
#include "scenes/Ambience.h"
#include "scenes/Icons.h"
#include "scenes/LevelLook.h"
#include "scenes/MenuIcons.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "ui/DefaultButton.h"
#include "ui/FocusNavigator.h"
#include "ui/MainMenu.h"
#include "ui/MenuTweener.h"
#include "ui/MoreGamesPopup.h"
#include "ui/RateUsPopup.h"

namespace scenes {
namespace {
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
const eng::Color kGreen = eng::Color::Rgb255(76, 175, 80);
const eng::Color kBlue = eng::Color::Rgb255(66, 133, 214);
// White at 16% opacity, so the small buttons stay fainter than the two coloured ones.
const eng::Color kSmall{1.f, 1.f, 1.f, 0.16f};

// The name under a row of the game's own blocks.
eng::Node* BuildTitle(eng::Node* canvas) {
    eng::Node* title = SceneKit::Rect(canvas, "gameTitle", {0.5f, 1.f}, {0.f, -400.f}, {1000.f, 480.f});
    const std::vector<eng::Sprite>& blocks = BlockArt::BlockSprites();
    constexpr float kBlock = 96.f;
    const auto count = static_cast<float>(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Centres the row whatever the number of blocks. Neighbours stand 104 apart, so seven
        // blocks, for example, would run from x -312 to 312.
        eng::Node* cell =
            SceneKit::Rect(title, "titleBlock", kCentre,
                           {(static_cast<float>(i) - (count - 1.f) * 0.5f) * (kBlock + 8.f), 170.f}, {kBlock, kBlock});
        auto* image = cell->AddComponent<eng::Image>();
        image->sprite = blocks[i];
        image->raycastTarget = false;
    }
    // Neither word of the name goes through SceneKit::Localize: both are given as they stand, and
    // their face is set by hand.
    eng::Label* name = SceneKit::Text(title, "titleName", kCentre, {0.f, 10.f}, {1000.f, 270.f}, "Vitrell", 190);
    name->font = &LevelLook::DisplayFont();
    eng::Label* blocksWord =
        SceneKit::Text(title, "titleBlocks", kCentre, {0.f, -160.f}, {1000.f, 170.f}, "Blocks", 120);
    blocksWord->font = &LevelLook::DisplayFont();
    blocksWord->color = eng::Color::Rgb255(129, 212, 250);
    return title;
}
}  // namespace

void BuildMainMenuScene(eng::Engine& engine) {
    // The clouds drift 0.2 to 0.4 units a second, 11 to 22 pixels of the
    // 540-pixel window, and the title's breath moves its edge by at most
    // about 19: at 15 steps a second each moves a pixel and a half a step at
    // most, still smooth for motion that slow. Each step wakes the game
    // twice (the timer, then the window system's answer to the push), so
    // the menu at rest stays at 30 wakeups a second.
    engine.SetAmbientRate(15.f);
    eng::Node* canvas = MenuParts::BuildScreen(engine, "menuCanvas");
    eng::Node* title = BuildTitle(canvas);
    Ambience::Breathe(*title);

    eng::Button* play = MenuParts::PillButton(canvas, "buttonStart", kCentre, {0.f, -20.f}, {720.f, 200.f}, kGreen,
                                              Icons::Play(), "START_TXT", 76);
    play->node().AddComponent<DefaultButton>();
    play->node().AddComponent<AlphaButton>();
    Ambience::Breathe(play->node());
    // Passed without a caption key: with an empty one PillButton centres the icon instead of
    // setting it at the left end.
    eng::Button* settings = MenuParts::PillButton(canvas, "buttonSettings", kCentre, {0.f, -270.f}, {720.f, 160.f},
                                                  kBlue, MenuIcons::Gear());
    // The icon can be held by reference because each MenuIcons function returns a static sprite
    // that outlives this table.
    struct Small {
        const char* name;
        const eng::Sprite& icon;
    };
    // The order counts: the tweener's fields and the listeners below pick these buttons by index,
    // row[0] for more games up to row[3] for achievements. Moving an entry here means changing
    // both places.
    const Small smalls[] = {{"buttonMore", MenuIcons::Grid()},
                            {"buttonRateUs", MenuIcons::Star()},
                            {"buttonLeaders", MenuIcons::Podium()},
                            {"buttonAchievements", MenuIcons::Medal()}};
    std::vector<eng::Button*> row;
    // Centres at x -255, -85, 85 and 255: four buttons 150 wide with gaps of 20, even about the
    // middle.
    for (std::size_t i = 0; i < std::size(smalls); ++i)
        row.push_back(SceneKit::IconButton(canvas, smalls[i].name, kCentre,
                                           {-255.f + 170.f * static_cast<float>(i), -520.f}, 150.f, kSmall,
                                           smalls[i].icon));

    // BuildPopupCanvas sets this pointer, so it has to run before the two popups, which share the
    // one shade.
    eng::Image* shade = nullptr;
    eng::Node* popupCanvas = MenuParts::BuildPopupCanvas(engine, shade);
    RateUsPopup* rateUs = MenuParts::BuildRateUsPopup(popupCanvas, shade);
    MoreGamesPopup* moreGames = MenuParts::BuildMoreGamesPopup(popupCanvas, shade);

    eng::Node* menuNode = engine.CreateNode("MainMenu");
    // Made before MainMenu, which keeps a pointer to it.
    auto* tweener = menuNode->AddComponent<MenuTweener>();
    tweener->canvas = canvas;
    tweener->gameTitle = title;
    tweener->buttonStart = &play->node();
    tweener->buttonSettings = &settings->node();
    tweener->buttonMore = &row[0]->node();
    tweener->buttonRateUs = &row[1]->node();
    tweener->buttonLeaders = &row[2]->node();
    tweener->buttonAchievements = &row[3]->node();
    auto* menu = menuNode->AddComponent<MainMenu>();
    menu->menuTweener = tweener;
    menu->rateUsPopup = rateUs;
    menu->moreGamesPopup = moreGames;
    menu->loadingScreen = MenuParts::BuildLoadingScreen(engine);

    // The listeners hold a plain pointer to the MainMenu component, so it must live as long as the
    // buttons can be pressed.
    play->AddListener([menu] { menu->PlayBtn(); });
    settings->AddListener([menu] { menu->SettingsBtn(); });
    row[0]->AddListener([menu] { menu->MoreBtn(); });
    row[1]->AddListener([menu] { menu->RateusBtn(); });
    row[2]->AddListener([menu] { menu->LeaderboardsBtn(); });
    row[3]->AddListener([menu] { menu->AchievementsBtn(); });
    menuNode->AddComponent<FocusNavigator>();
}

}  // namespace scenes
