/*
 * Lays out the awards screen, the leaderboard and the house advert. The two screens start from a
 * backdrop and a canvas, put their controller component on a separate node, then create the
 * widgets and store pointers to them in the controller's public fields. Button listeners capture
 * those component pointers and forward the taps. Scores, names and progress are not filled in
 * here: their labels stay empty for the controllers to write, while fixed captions get a
 * translation key. Offsets are measured from the anchor with y upwards, so widgets hung from the
 * top have a negative y.
 */
#include <string>

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/RectTransform.h"
#include "localization/LocalizedTextPro.h"
#include "scenes/LevelLook.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceIcons.h"
#include "ui/Award.h"
#include "ui/AwardCatalogue.h"
#include "ui/AwardScreen.h"
#include "ui/HouseAdvert.h"
#include "ui/LeaderboardScreen.h"
#include "ui/Links.h"
#include "ui/PageSwiper.h"
#include "ui/ScrollSnap.h"

namespace scenes {
namespace {
// Slightly transparent, so the backdrop shines through the cards.
const eng::Color kCard{0.16f, 0.18f, 0.3f, 0.86f};
const eng::Color kDim{0.72f, 0.78f, 0.92f, 1.f};
const eng::Color kAccent = eng::Color::Rgb255(79, 195, 247);
const eng::Color kGold = eng::Color::Rgb255(255, 214, 90);
// Tied to the tile spacing in BuildAwardsScene: six tiles of 216 at steps of 240 take 1416 of the
// page's 1460, and a seventh would not fit.
constexpr int kAwardsPerPage = 6;

eng::Image* Picture(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position, float size,
                    const eng::Sprite& sprite, eng::Color tint = eng::Color::White) {
    auto* image = SceneKit::Rect(parent, name, anchor, position, {size, size})->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = tint;
    // The box is square, so a sprite of another shape is fitted into it instead of being
    // distorted.
    image->preserveAspect = true;
    // Pictures are decoration and must not catch taps or drags meant for what lies under them.
    image->raycastTarget = false;
    return image;
}

// A label whose text the code writes and whose face follows the language.
eng::Label* CodeText(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                     int fontSize, eng::TextAlign align = eng::TextAlign::Center, bool display = false) {
    eng::Label* label = SceneKit::Text(parent, name, anchor, position, size, "", fontSize, align);
    LocalizedTextPro* localized = SceneKit::Localize(*label);
    if (display) {
        // The label and the component that picks the face by language get the same font, so the
        // two agree on it.
        label->font = &LevelLook::DisplayFont();
        localized->fontMain = &LevelLook::DisplayFont();
    }
    return label;
}

eng::Node* BuildScreenCanvas(eng::Engine& engine, const std::string& name) {
    LevelLook::BuildBackdrop(engine);
    return SceneKit::Canvas(engine, name);
}

eng::Button* BuildBackButton(eng::Node* canvas) {
    // Sits in the top left corner, 40 from the left edge and 50 from the top. It has no listener
    // yet; each scene adds one for its own screen.
    return SceneKit::IconButton(canvas, "buttonBack", {0.f, 1.f}, {110.f, -120.f}, 140.f,
                                eng::Color{1.f, 1.f, 1.f, 0.16f}, ServiceIcons::Back());
}

// `index` is the place in the catalogue and also becomes the award's id, so it must be below
// AwardCatalogue::COUNT. `y` is the tile's offset from the middle of the page.
void BuildAwardTile(eng::Node* page, AwardScreen* screen, int index, float y) {
    const AwardInfo& info = AwardCatalogue::All()[static_cast<std::size_t>(index)];
    eng::Image* tile =
        SceneKit::Panel(page, "award_" + std::string(info.name), {0.5f, 0.5f}, {0.f, y}, {960.f, 216.f}, kCard, 40.f);
    eng::Node* t = &tile->node();
    auto* award = t->AddComponent<Award>();
    award->id = index;
    // A score award passes its catalogue index as the medal's tier, which works only while the
    // score awards head the catalogue from the lowest tier up.
    const eng::Sprite icon =
        info.kind == AwardInfo::Kind::Score ? ServiceIcons::Medal(index) : ServiceIcons::RowsCleared(info.rows);
    eng::Image* picture = Picture(t, "awardIcon", {0.f, 0.5f}, {110.f, 0.f}, 170.f, icon);
    award->awardIcon = &picture->node();
    award->icons = {picture};
    // Positions are centres, so each left edge is the centre minus half the width: 520 - 305 = 215
    // here. The description and the bar start at the same edge, 20 to the right of the icon. A new
    // width needs a new centre to keep them aligned.
    award->title = CodeText(t, "awardTitle", {0.f, 0.5f}, {520.f, 48.f}, {610.f, 90.f}, 58, eng::TextAlign::Left, true);
    award->description =
        CodeText(t, "awardDescription", {0.f, 0.5f}, {577.f, -16.f}, {725.f, 64.f}, 40, eng::TextAlign::Left);
    award->description->color = kDim;

    eng::Image* bar = SceneKit::Panel(t, "awardBar", {0.f, 0.5f}, {435.f, -72.f}, {440.f, 22.f},
                                      eng::Color{0.f, 0.f, 0.f, 0.35f}, 11.f);
    eng::Image* fill =
        SceneKit::Panel(&bar->node(), "awardBarFill", {0.f, 0.5f}, {0.f, 0.f}, {440.f, 22.f}, kAccent, 11.f);
    // With the pivot at its left end the fill starts at the bar's left edge and keeps that end in
    // place when its width changes. With the default centre pivot half of it would hang out of the
    // bar.
    fill->node().GetComponent<eng::RectTransform>()->pivot = {0.f, 0.5f};
    award->progressBar = &bar->node();
    award->progressFill = &fill->node();
    award->steps = CodeText(t, "awardSteps", {0.f, 0.5f}, {790.f, -72.f}, {260.f, 60.f}, 38, eng::TextAlign::Right);

    // The lock and the tick share one spot, and neither is hidden here; the award gets both nodes
    // to choose between them.
    award->awardLock = &Picture(t, "awardLock", {1.f, 0.5f}, {-64.f, 46.f}, 64.f, ServiceIcons::Lock(), kDim)->node();
    award->unlockedMark =
        &Picture(t, "awardUnlocked", {1.f, 0.5f}, {-64.f, 46.f}, 68.f, ServiceIcons::Check(), kGold)->node();
    // Tiles are built in rising index order, so a position in this list equals the award's id.
    screen->awards.emplace_back(award);
}
}  // namespace

void BuildAwardsScene(eng::Engine& engine) {
    eng::Node* canvas = BuildScreenCanvas(engine, "awardsCanvas");
    auto* screen = engine.CreateNode("AwardScreen")->AddComponent<AwardScreen>();
    BuildBackButton(canvas)->AddListener([screen] { screen->BackButton(); });

    Picture(canvas, "awardsTrophy", {0.5f, 1.f}, {-110.f, -125.f}, 130.f, ServiceIcons::Trophy());
    // The text box starts 5 to the right of the trophy and is aligned left, so the number stays
    // beside the picture whatever its length.
    screen->totalScoreText =
        CodeText(canvas, "awardsTotal", {0.5f, 1.f}, {110.f, -125.f}, {300.f, 130.f}, 84, eng::TextAlign::Left, true);

    eng::Node* viewport = SceneKit::Rect(canvas, "awardsScroll", {0.5f, 0.5f}, {0.f, -10.f}, {1080.f, 1460.f});
    auto* scroll = viewport->AddComponent<ScrollSnap>();
    viewport->AddComponent<PageSwiper>();
    eng::Node* pages = SceneKit::Rect(viewport, "awardsPages", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1460.f});
    scroll->content = pages;
    // Must equal the width of the viewport and of the pages built below.
    scroll->pageWidth = 1080.f;
    screen->scrollController = scroll;

    // Rounds up, so a partly filled last page counts: 24 awards give 29 / 6 = 4 pages, 25 give 30
    // / 6 = 5.
    const int pageCount = (AwardCatalogue::COUNT + kAwardsPerPage - 1) / kAwardsPerPage;
    for (int p = 0; p < pageCount; ++p) {
        // Pages all get the same centre position here; ScrollSnap has the content node and the
        // page width to work with.
        eng::Node* page =
            SceneKit::Rect(pages, "awardsPage" + std::to_string(p), {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1460.f});
        // The second test ends the last page early when the awards run out. Tile centres go from
        // 600 down to -600, with gaps of 24 between tiles.
        for (int i = 0; i < kAwardsPerPage && p * kAwardsPerPage + i < AwardCatalogue::COUNT; ++i)
            BuildAwardTile(page, screen, p * kAwardsPerPage + i, 600.f - 240.f * static_cast<float>(i));
    }

    const eng::Color face{1.f, 1.f, 1.f, 0.16f};
    eng::Button* left = SceneKit::IconButton(canvas, "buttonPageLeft", {0.5f, 0.f}, {-330.f, 120.f}, 140.f, face,
                                             ServiceIcons::Chevron(false));
    eng::Button* right = SceneKit::IconButton(canvas, "buttonPageRight", {0.5f, 0.f}, {330.f, 120.f}, 140.f, face,
                                              ServiceIcons::Chevron(true));
    left->AddListener([scroll] { scroll->PreviousScreen(); });
    right->AddListener([scroll] { scroll->NextScreen(); });
    screen->pageLeftBtn = &left->node();
    screen->pageRightBtn = &right->node();
    for (int p = 0; p < pageCount; ++p) {
        // Centres the row of dots for odd and even counts alike: four pages give -84, -28, 28 and
        // 84. Up to nine dots fit between the arrow buttons, whose inner edges are at 260 on
        // either side.
        const float x = (static_cast<float>(p) - static_cast<float>(pageCount - 1) * 0.5f) * 56.f;
        // Added in page order, so a dot's index is its page number.
        screen->pageDots.emplace_back(SceneKit::Panel(canvas, "awardsDot" + std::to_string(p), {0.5f, 0.f}, {x, 120.f},
                                                      {26.f, 26.f}, kDim, 13.f));
    }
}

void BuildLeaderboardScene(eng::Engine& engine) {
    eng::Node* canvas = BuildScreenCanvas(engine, "leaderboardCanvas");
    auto* screen = engine.CreateNode("LeaderboardScreen")->AddComponent<LeaderboardScreen>();
    BuildBackButton(canvas)->AddListener([screen] { screen->BackButton(); });
    Picture(canvas, "leaderboardTrophy", {0.5f, 1.f}, {0.f, -150.f}, 190.f, ServiceIcons::Trophy());

    // The player and their best.
    eng::Node* card =
        &SceneKit::Panel(canvas, "leaderboardPlayer", {0.5f, 1.f}, {0.f, -470.f}, {960.f, 320.f}, kCard, 48.f)->node();
    Picture(card, "leaderboardPerson", {0.f, 1.f}, {90.f, -80.f}, 84.f, ServiceIcons::Person(), kDim);
    // The box spans 140 to 900 on the card, just right of the person picture, which ends at 132.
    screen->playerNameText =
        CodeText(card, "leaderboardName", {0.f, 1.f}, {520.f, -80.f}, {760.f, 90.f}, 56, eng::TextAlign::Left);
    eng::Label* bestCaption =
        SceneKit::Text(card, "leaderboardBestCaption", {0.5f, 0.f}, {0.f, 150.f}, {880.f, 70.f}, "", 44);
    bestCaption->color = kDim;
    // This caption is fixed text, so it takes a key, while the best score below it is left to the
    // code.
    SceneKit::Localize(*bestCaption, "HIGHSCORE_TXT");
    screen->bestText =
        CodeText(card, "leaderboardBest", {0.5f, 0.f}, {0.f, 70.f}, {880.f, 140.f}, 96, eng::TextAlign::Center, true);
    screen->bestText->color = kGold;

    // The best runs, highest first.
    eng::Node* list =
        &SceneKit::Panel(canvas, "leaderboardRuns", {0.5f, 0.5f}, {0.f, -300.f}, {960.f, 1000.f}, kCard, 48.f)->node();
    // Column heads are placed on the panel, the cells on rows that start 30 further in. So the
    // rank head at 100 matches cells at 70, and the score head at 390 matches cells at 360; move
    // them in pairs.
    eng::Label* rankHead = SceneKit::Text(list, "runsRankHead", {0.f, 1.f}, {100.f, -60.f}, {100.f, 60.f}, "#", 40);
    rankHead->color = kDim;
    eng::Label* scoreHead =
        SceneKit::Text(list, "runsScoreHead", {0.f, 1.f}, {390.f, -60.f}, {380.f, 60.f}, "", 40, eng::TextAlign::Left);
    scoreHead->color = kDim;
    SceneKit::Localize(*scoreHead, "SCORE_TXT");
    Picture(list, "runsDateHead", {1.f, 1.f}, {-190.f, -60.f}, 56.f, ServiceIcons::Calendar(), kDim);
    for (int i = 0; i < LeaderboardScreen::ROW_COUNT; ++i) {
        // Rows of 76 at steps of 84 leave gaps of 8. The tenth ends 934 below the panel's top
        // edge; an eleventh would end at 1018, outside the panel's 1000.
        const float y = -140.f - 84.f * static_cast<float>(i);
        eng::Node* row = SceneKit::Rect(list, "run" + std::to_string(i), {0.5f, 1.f}, {0.f, y}, {900.f, 76.f});
        // Shades rows 0, 2, 4 and so on. The stripe is created before the labels, which puts it
        // first among the row's children.
        if (i % 2 == 0)
            SceneKit::Panel(row, "runStripe", {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 76.f}, eng::Color{1.f, 1.f, 1.f, 0.05f},
                            20.f)
                ->raycastTarget = false;
        LeaderboardScreen::Row r;
        r.root = row;
        r.rank = CodeText(row, "runRank", {0.f, 0.5f}, {70.f, 0.f}, {100.f, 70.f}, 44, eng::TextAlign::Center, true);
        r.score = CodeText(row, "runScore", {0.f, 0.5f}, {360.f, 0.f}, {380.f, 70.f}, 48, eng::TextAlign::Left, true);
        r.date = CodeText(row, "runDate", {1.f, 0.5f}, {-170.f, 0.f}, {300.f, 70.f}, 40, eng::TextAlign::Center);
        r.date->color = kDim;
        // The row is copied, but it holds only pointers to scene objects. Rows are added from the
        // top, so index 0 is the first place.
        screen->rows.push_back(r);
    }
    screen->emptyMark = &CodeText(list, "runsEmpty", {0.5f, 0.5f}, {0.f, 0.f}, {800.f, 120.f}, 96)->node();
    // A dash reads the same in any language, so it needs no key.
    screen->emptyMark->GetComponent<eng::Label>()->text = "-";
    screen->emptyMark->GetComponent<eng::Label>()->color = kDim;
}

HouseAdvert* BuildHouseAdvert(eng::Engine& engine) {
    eng::Node* root = SceneKit::Canvas(engine, "houseAdvert", HouseAdvert::SORTING_ORDER);
    auto* advert = root->AddComponent<HouseAdvert>();
    // The backdrop covers the screen and takes every tap that meets no button.
    eng::Image* backdrop =
        SceneKit::Panel(root, "advertBackdrop", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}, eng::Color::White);
    // Stretch ties the panel to the whole canvas, which is why it is created with a size of zero.
    backdrop->node().GetComponent<eng::RectTransform>()->Stretch();
    backdrop->sprite = ServiceIcons::AdvertBackdrop();

    eng::Label* maker =
        SceneKit::Text(root, "advertMaker", {0.5f, 1.f}, {0.f, -240.f}, {900.f, 100.f}, "Dunwhistle", 72);
    // This label has no LocalizedTextPro, as its text is not translated, so the font is set
    // directly.
    maker->font = &LevelLook::DisplayFont();
    maker->color = eng::Color{1.f, 1.f, 1.f, 0.9f};
    // The pictures stand at x -310, 0 and 310, with gaps of 40, and the middle one is raised by
    // 60.
    for (int i = 0; i < 3; ++i) {
        auto* game =
            SceneKit::Rect(root, "advertGame" + std::to_string(i), {0.5f, 0.5f},
                           {(static_cast<float>(i) - 1.f) * 310.f, 330.f + (i == 1 ? 60.f : 0.f)}, {270.f, 270.f})
                ->AddComponent<eng::Image>();
        game->sprite = ServiceIcons::AdvertGame(i);
        game->raycastTarget = false;
    }
    eng::Label* pitch = SceneKit::Text(root, "advertText", {0.5f, 0.5f}, {0.f, -60.f}, {900.f, 300.f}, "", 66);
    // The length of the translated text varies with the language, so it has to break into lines
    // within the box.
    pitch->wrap = true;
    SceneKit::Localize(*pitch, "MORE_GAMES");

    eng::Button* open = SceneKit::ButtonWithText(root, "buttonAdOpen", {0.5f, 0.5f}, {0.f, -420.f}, {600.f, 170.f},
                                                 eng::Color::Rgb255(76, 175, 80), "", 72);
    // ButtonWithText returns only the button, so its label is found by the child name it gives,
    // the button's name plus "Text". The result is used at once, so renaming the button means
    // changing this string too.
    SceneKit::Localize(*open->node().FindChild("buttonAdOpenText")->GetComponent<eng::Label>(), "OPEN_TXT");
    // The address is fetched at the tap, not when the advert is built. The advert stays open
    // afterwards.
    open->AddListener([] { eng::Platform::OpenUrl(Links::DeveloperPage()); });

    eng::Button* close = SceneKit::IconButton(root, "buttonAdClose", {1.f, 1.f}, {-100.f, -100.f}, 120.f,
                                              eng::Color{0.f, 0.f, 0.f, 0.45f}, ServiceIcons::Cross());
    close->AddListener([advert] { advert->Close(); });
    // The advert gets the node as well as the listener, so it can control the button itself.
    advert->closeButton = &close->node();
    return advert;
}

}  // namespace scenes
