/*
 * Runs the service screens through whole engine frames with made-up input and checks what the
 * player would see and where Back leads. The fixture points the save and the provider at objects
 * of its own, lets the start-up scene reach the menu, and its helpers turn presses, drags and
 * waits into calls of Step. Provider answers have to be set before a screen opens. The save, the
 * provider pointer, the scene history and the log are shared by the whole process, so SetUp resets
 * them ahead of the first scene. The page button and popup tests build bare nodes by hand instead
 * of loading the screen they concern.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/UiSystem.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/RectTransform.h"
#include "game/GameField.h"
#include "progress/GPGSIds.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/TempFolder.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/Scenes.h"
#include "services/FakeGameServices.h"
#include "app/AppContext.h"
#include "ui/Award.h"
#include "ui/AwardManager.h"
#include "ui/AwardPopup.h"
#include "ui/AwardScreen.h"
#include "ui/GameScreens.h"
#include "ui/HouseAdvert.h"
#include "ui/LeaderboardScreen.h"
#include "ui/ScreenManager.h"
#include "ui/ScrollSnap.h"

namespace {
using eng::InputEvent;
using eng::Key;
using eng::Vec2;
using T = InputEvent::Type;

constexpr float kDt = 1.f / 60.f;

InputEvent Ev(T type, Vec2 at = {}, Key key = Key::Unknown) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.key = key;
    return e;
}

// The app's scenes over a scripted services provider, started as the game
// starts: the start-up scene hands over to the menu.
class ServiceScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager<VitrellBlocksSave>::Instance().UseFolder(folder.Path());
        SaveManager<VitrellBlocksSave>::Instance().model.languageId = 0;
        SaveManager<VitrellBlocksSave>::Instance().model.tutorialShown = true;
        GooglePlayManager::SetServices(&services);
        ScreenManager::Instance().previousScenes.clear();
        eng::Log::Clear();
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow(scenes::kStartupScene);
        // The start-up scene needs these frames to hand over; the tests begin in the menu.
        Frames(2);
    }
    // Runs before the fixture's members are destroyed, so the global pointer never outlives the
    // services object it points to.
    void TearDown() override {
        GooglePlayManager::SetServices(nullptr);
        ScreenManager::Instance().previousScenes.clear();
    }
    // The events go into the first frame only; the other frames get none, so one key event is not
    // repeated however large n is.
    void Frames(int n, std::vector<InputEvent> events = {}) {
        for (int i = 0; i < n; ++i) engine.Step(kDt, i == 0 ? events : std::vector<InputEvent>{});
    }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number loses
    // none: 0.4 s gives 24 frames, 1.9 s gives 114.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    void Press(Key key) {
        Frames(1, {Ev(T::KeyDown, {}, key)});
        Frames(1, {Ev(T::KeyUp, {}, key)});
    }
    void Open(const std::string& scene) {
        engine.LoadSceneNow(scene);
        Frames(3);
    }
    // A drag across the awards pages, top-left coordinates, in `steps` frames.
    void Drag(float fromX, float toX, int steps, bool touch = false) {
        const float y = 900.f;
        Frames(1, {Ev(touch ? T::TouchDown : T::MouseDown, {fromX, y})});
        // Evenly spaced moves, the last one exactly at toX: 800 to 400 in 8 steps moves 50 pixels
        // a frame. The number of steps therefore sets the speed, which decides between a swipe and
        // a slow drag.
        for (int i = 1; i <= steps; ++i)
            Frames(1, {Ev(touch ? T::TouchMove : T::MouseMove,
                          {fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps), y})});
        Frames(1, {Ev(touch ? T::TouchUp : T::MouseUp, {toX, y})});
        // Time for the page to finish sliding, so callers can compare its resting position.
        Seconds(0.4f);
    }
    template <class C>
    C& Find() {
        C* c = engine.FindComponent<C>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    Award& Tile(std::string_view name) {
        std::vector<Award*> all;
        engine.FindComponents(all);
        for (Award* a : all)
            if (a->node().Name() == "award_" + std::string(name)) return *a;
        // Reports the missing tile but still returns a real one, so the test can run on; this
        // needs at least one Award in the scene.
        ADD_FAILURE() << name;
        return *all.front();
    }
    bool Shown(std::string_view button) { return engine.ui().FindButton(engine, button) != nullptr; }

    // Members are destroyed in reverse order: the context and the engine go first, while the
    // folder and the services they use still exist.
    TempFolder folder;
    svc::FakeGameServices services;
    eng::Engine engine{vbtest::Fonts()};
    AppContext context{engine, folder.Path()};
};

TEST_F(ServiceScreensTest, DragsAndSwipesSnapToAPageAndAnnounceOnlyChanges) {
    Open(GameScreens::AWARDS_SCENE);
    ScrollSnap& scroll = Find<ScrollSnap>();
    std::vector<int> announced;
    // Added after the screen has opened, so only changes made by the drags below are recorded.
    scroll.onSelectionChangeStart.push_back([&](int page) { announced.push_back(page); });
    eng::Log::Clear();

    Drag(800.f, 400.f, 8);  // most of half a page
    EXPECT_EQ(scroll.CurrentPage(), 1);
    // Pages are 1080 wide and the content moves left, so page n rests at -1080 * n.
    EXPECT_FLOAT_EQ(scroll.content->localPosition.x, -1080.f);
    ASSERT_FALSE(eng::Log::Lines().empty());
    EXPECT_EQ(eng::Log::Lines().front().rfind("Currently dragging (", 0), 0u) << eng::Log::Lines().front();

    // 100 pixels over 30 frames is half a second of dragging. The next drag covers only 60 pixels,
    // but in a single frame, and that speed turns the page.
    Drag(700.f, 600.f, 30);  // short and slow: falls back
    EXPECT_EQ(scroll.CurrentPage(), 1);
    EXPECT_FLOAT_EQ(scroll.content->localPosition.x, -1080.f);
    Drag(700.f, 640.f, 1);  // short but quick: a swipe
    EXPECT_EQ(scroll.CurrentPage(), 2);
    Drag(300.f, 900.f, 6);
    Drag(300.f, 900.f, 6);
    Drag(300.f, 900.f, 6);  // past the first page: stays there
    EXPECT_EQ(scroll.CurrentPage(), 0);
    EXPECT_FLOAT_EQ(scroll.content->localPosition.x, 0.f);
    // Six drags, four entries: neither the slow drag that fell back nor the last one, pulled past
    // the first page, announces anything.
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 1, 0}));
    Drag(800.f, 400.f, 8, true);
    EXPECT_EQ(scroll.CurrentPage(), 1) << "a finger drags as the mouse does";

    // A tap is no drag.
    Frames(1, {Ev(T::MouseDown, {500.f, 900.f})});
    Frames(1, {Ev(T::MouseUp, {505.f, 900.f})});
    EXPECT_EQ(scroll.CurrentPage(), 1);
}

TEST_F(ServiceScreensTest, PageButtonsFollowTheRulesOfFirstAndLastPage) {
    struct Case {
        int pages, page;
        bool left, right;
    };
    // A single page is both first and last, and the last page's rule wins: left shown, right
    // hidden.
    const Case cases[] = {{1, 0, true, false}, {4, 0, false, true}, {4, 2, true, true}, {4, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages, page " + std::to_string(c.page));
        eng::Node* root = engine.CreateNode("screen");
        auto* scroll = root->AddComponent<ScrollSnap>();
        eng::Node* content = root->CreateChild("content");
        for (int i = 0; i < c.pages; ++i) content->CreateChild("page");
        scroll->content = content;
        auto* screen = root->AddComponent<AwardScreen>();
        screen->scrollController = scroll;
        screen->pageLeftBtn = root->CreateChild("left");
        screen->pageRightBtn = root->CreateChild("right");
        // Called directly, so the buttons are checked from the page number and the count of
        // content's children alone, with no scrolling.
        screen->OnSelectionChangeStart(c.page);
        EXPECT_EQ(screen->pageLeftBtn->ActiveSelf(), c.left);
        EXPECT_EQ(screen->pageRightBtn->ActiveSelf(), c.right);
        root->Destroy();
        Frames(1);
    }
}

TEST_F(ServiceScreensTest, TilesShowTheProvidersProgressAndAwardsItDoesNotNameAsNotBegun) {
    // Set before the screen opens. The list mixes a won award, one in progress, one counted too
    // far and an id the catalogue does not have.
    services.achievementsAnswer = {
        {GPGSIds::achievement_get_1k_score_points, 0, 0, true, 0},
        {GPGSIds::achievement_clear_2_lines_50_times, 37, 50, false, 0},
        {GPGSIds::achievement_clear_4_lines_10_times, 12, 10, false, 0},  // a count past its total
        {"not_an_award", 3, 5, true, 0},
    };
    Open(GameScreens::AWARDS_SCENE);
    const AwardScreen& screen = Find<AwardScreen>();
    // The unknown id is marked as won too but adds nothing to the sum, and 12 of 10 does not count
    // as won without its flag.
    EXPECT_EQ(screen.totalScoreText->text, "1 / 24");

    Award& score = Tile("achievement_get_1k_score_points");
    EXPECT_EQ(score.title->text, "1000");
    EXPECT_EQ(score.description->text, "HIGHSCORE: 1000");
    EXPECT_FALSE(score.awardLock->ActiveSelf());
    EXPECT_TRUE(score.unlockedMark->ActiveSelf());
    EXPECT_FALSE(score.steps->node().ActiveSelf()) << "an award won in one go has no steps";

    Award& rows = Tile("achievement_clear_2_lines_50_times");
    EXPECT_EQ(rows.title->text, "ROWS: 2");
    EXPECT_EQ(rows.description->text, "\u00d7 50");
    EXPECT_EQ(rows.steps->text, "37 / 50");
    // 37 / 50 = 0.74 of the bar's full width.
    EXPECT_FLOAT_EQ(rows.progressFill->localScale.x, 0.74f);
    EXPECT_TRUE(rows.awardLock->ActiveSelf());
    EXPECT_LT(rows.icons[0]->color.a, 1.f);

    // The shown count is capped at the total: 12 becomes 10.
    EXPECT_EQ(Tile("achievement_clear_4_lines_10_times").steps->text, "10 / 10");
    // The provider did not name this award, so its total comes from the game's own catalogue and
    // its count is 0.
    EXPECT_EQ(Tile("achievement_clear_3_lines_1000_times").steps->text, "0 / 1000");
}

TEST_F(ServiceScreensTest, KeysAndControllerTurnPagesAndGoBack) {
    Open(GameScreens::AWARDS_SCENE);
    ScrollSnap& scroll = Find<ScrollSnap>();
    Press(Key::Right);
    EXPECT_EQ(scroll.CurrentPage(), 1);
    // Ev has no parameter for a pad button, so the event is completed in a lambda called on the
    // spot.
    Frames(1, {[] {
               InputEvent e = Ev(T::PadDown);
               e.pad = eng::PadButton::RightShoulder;
               return e;
           }()});
    EXPECT_EQ(scroll.CurrentPage(), 2);
    Press(Key::Left);
    EXPECT_EQ(scroll.CurrentPage(), 1);
    // Page 1 is neither the first nor the last, so both buttons are there.
    EXPECT_TRUE(Shown("buttonPageLeft") && Shown("buttonPageRight"));

    Press(Key::Escape);
    // Back fades out before it loads, so the scene name is read only after the fade has had time
    // to end.
    Seconds(0.6f);
    EXPECT_EQ(engine.SceneName(), "MainMenu");
}

TEST_F(ServiceScreensTest, BackReturnsWhereThePlayerCameFromAlsoFromTheFirstMenuVisit) {
    ASSERT_EQ(engine.SceneName(), "MainMenu");
    GameScreens screens;
    screens.ShowAchievements();
    Seconds(0.6f);
    ASSERT_EQ(engine.SceneName(), GameScreens::AWARDS_SCENE);
    screens.ShowAchievements();  // already open: no fade
    EXPECT_FALSE(engine.SceneName() != GameScreens::AWARDS_SCENE);
    // Still one entry: the second request did not add the screen again.
    EXPECT_EQ(ScreenManager::Instance().previousScenes, (std::vector<std::string>{"Awards"}));

    // The history names only the screen itself: back to the menu it came from.
    Find<AwardScreen>().BackButton();
    Seconds(0.6f);
    EXPECT_EQ(engine.SceneName(), "MainMenu");

    screens.ShowLeaderboard();
    Seconds(0.6f);
    ASSERT_EQ(engine.SceneName(), GameScreens::LEADERBOARD_SCENE);
    // This time the menu is in the history, since Back led to it. Awards has dropped out, leaving
    // the scene left and the scene now shown.
    EXPECT_EQ(ScreenManager::Instance().previousScenes, (std::vector<std::string>{"MainMenu", "Leaderboard"}));
    Press(Key::Escape);
    Seconds(0.6f);
    EXPECT_EQ(engine.SceneName(), "MainMenu");
    // Going back appends the menu and drops the oldest entry; it does not pop the leaderboard.
    EXPECT_EQ(ScreenManager::Instance().previousScenes, (std::vector<std::string>{"Leaderboard", "MainMenu"}));
}

TEST_F(ServiceScreensTest, LeaderboardShowsTheBestAndOneRowPerRun) {
    services.leaderboardAnswer = {"Mira", true, 4200, {{4200, 1798106400}, {3100, 1798106400 - 86400}}};
    Open(GameScreens::LEADERBOARD_SCENE);
    LeaderboardScreen& screen = Find<LeaderboardScreen>();
    EXPECT_EQ(screen.playerNameText->text, "Mira");
    EXPECT_EQ(screen.bestText->text, "4200");
    ASSERT_EQ(screen.rows.size(), 10u);
    EXPECT_EQ(screen.rows[1].rank->text, "2");
    EXPECT_EQ(screen.rows[1].score->text, "3100");
    // Formatted by the same function, because the text depends on the machine's time zone. The
    // fixed dates are tested below under UTC.
    EXPECT_EQ(screen.rows[1].date->text, LeaderboardScreen::FormatDate(1798106400 - 86400));
    EXPECT_TRUE(screen.rows[1].root->ActiveSelf());
    EXPECT_FALSE(screen.rows[2].root->ActiveSelf());
    EXPECT_FALSE(screen.emptyMark->ActiveSelf());

    // An empty answer must also clear what the first one filled in: the best becomes a dash, not
    // 0, and the rows are hidden again.
    screen.Show({});
    EXPECT_EQ(screen.bestText->text, "-");
    EXPECT_FALSE(screen.rows[0].root->ActiveSelf());
    EXPECT_TRUE(screen.emptyMark->ActiveSelf());
}

TEST(LeaderboardDate, IsTheLocalCalendarDay) {
    const char* old = std::getenv("TZ");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(LeaderboardScreen::FormatDate(1798106400), "2026-12-24");
    // The last second of the day; one second later, 1798156800 = 20812 * 86400, is midnight UTC
    // and the next date.
    EXPECT_EQ(LeaderboardScreen::FormatDate(1798156799), "2026-12-24");
    EXPECT_EQ(LeaderboardScreen::FormatDate(1798156800), "2026-12-25");
    // A variable that was unset is removed again, not left behind as an empty one. The tzset after
    // it makes the C library take up the restored zone for later tests.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

class HouseAdvertTest : public ServiceScreensTest {
protected:
    void SetUp() override {
        ServiceScreensTest::SetUp();
        Open("Level");
        Seconds(1.5f);  // past the level's start guard
    }
    void ShowAdvert() {
        GameScreens().ShowInterstitial([this] { ++closed; });
    }
    // Looks the node up by name, not among the buttons that can be pressed, so it can also tap a
    // spot the advert covers. Events take top-left coordinates, hence the conversion.
    void TapButtonAt(std::string_view name) {
        Vec2 centre;
        ASSERT_TRUE(eng::UiSystem::ScreenCentre(*engine.FindByName(name), centre));
        const Vec2 at = eng::Input::FromTopLeft(centre);
        Frames(1, {Ev(T::MouseDown, at)});
        Frames(1, {Ev(T::MouseUp, at)});
    }
    int closed = 0;
};

TEST_F(HouseAdvertTest, TakesEveryTapHoldsTheGameAndClosesOnlyAfterASecond) {
    const double gameTime = engine.clock().time;
    ShowAdvert();
    Frames(1);
    ASSERT_NE(HouseAdvert::Showing(engine), nullptr);
    // The advert has to be drawn above a scene fade as well, not just above the level.
    EXPECT_GE(HouseAdvert::Showing(engine)->node().GetComponent<eng::Canvas>()->sortingOrder,
              eng::Canvas::OVER_FADE_ORDER);
    TapButtonAt("buttonPause");
    Press(Key::Escape);
    EXPECT_FALSE(Find<GameField>().IsPaused()) << "neither the tap nor the key reached the level";
    EXPECT_FALSE(Shown("buttonAdClose"));
    EXPECT_EQ(closed, 0);
    // Exactly equal, although several frames have run: the advert holds the time scale at 0, so
    // each frame adds nothing to the game clock.
    EXPECT_EQ(engine.clock().time, gameTime);

    Seconds(1.f);
    EXPECT_TRUE(Shown("buttonAdClose"));
    Press(Key::Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(HouseAdvert::Showing(engine), nullptr);
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1.f);
    // The Escape that closed the advert must not also reach the level and pause it.
    EXPECT_FALSE(Find<GameField>().IsPaused());
    Seconds(0.5f);
    EXPECT_GT(engine.clock().time, gameTime);
}

TEST_F(HouseAdvertTest, SurvivesASceneLoadAndASecondRequestWaitsForTheSameClose) {
    ShowAdvert();
    // No second advert appears; the callback joins the one on show, so a single close below raises
    // the counter to 2.
    ShowAdvert();
    engine.LoadScene("Level");  // a restart beneath the advert
    Seconds(1.2f);
    ASSERT_NE(HouseAdvert::Showing(engine), nullptr);
    // The scene load must not set the game running again under the advert, whose own delay goes on
    // meanwhile.
    EXPECT_EQ(engine.clock().timeScale, 0.f);
    TapButtonAt("buttonAdClose");
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(HouseAdvert::Showing(engine), nullptr);
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1.f);
}

TEST_F(ServiceScreensTest, HiddenAwardPopupSlidesAwayInRealTimeAfterItsDelay) {
    eng::Node* container = engine.CreateNode("popupContainer");
    auto* popup = container->AddComponent<AwardPopup>();
    popup->award = container->CreateChild("award");
    AwardManager& manager = AwardManager::Instance();
    // The manager is a process-wide singleton; it is handed bare nodes here in place of a scene's
    // popup.
    manager.popupContainer = container;
    manager.awardPopup = popup;
    manager.fromPosition = {0.f, 500.f};
    manager.showQueue = {3, 7};
    // With the game clock stopped, the delay and the slide can finish only if they run on real
    // time.
    engine.SetTimeScale(0.f);

    manager.HideAward();
    // The popup has not moved after 1.9 s, and by 2.5 s it is back at fromPosition with its
    // container hidden.
    Seconds(1.9f);
    EXPECT_EQ(popup->award->localPosition, (Vec2{0.f, 0.f}));
    Seconds(0.6f);
    EXPECT_EQ(popup->award->localPosition, (Vec2{0.f, 500.f}));
    EXPECT_FALSE(container->ActiveSelf());
    // The entry taken off is the last one, 7; award 3 still waits.
    EXPECT_EQ(manager.showQueue, (std::vector<int>{3}));
}

}  // namespace
