// The menus in the real app, headless, played through scripts and read
// through the state dump. The services are the null ones: nobody signs in,
// so the menu shows the file's record as soon as the sign-in has failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ScenarioRun.h"
#include "ui/Links.h"

namespace {
using nlohmann::json;

// The fixture is built anew for each test, when the current test is already known, so each run
// carries its own test's name.
class MenuRunTest : public ::testing::Test {
protected:
    ScenarioRun run{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(MenuRunTest, TheMenuLocksOnPlayAndTheHistoryFollowsEveryFade) {
    VitrellBlocksSave record;
    // With the tutorial already shown, Play leads straight into the level, and the pause button
    // can be pressed there at 5.5 s.
    record.tutorialShown = true;
    run.WriteRecord(record);
    // The result holds one JSON entry per dump line, in script order; the numbers beside the
    // script are the indexes into d.
    const std::vector<json> d = run.Run(
        "at 0.1 dump -\n"  // 0: shown at once, the buttons still sliding in
        "at 1.2 dump -\n"  // 1: all six in place
        "press buttonStart\n"
        "at 1.25 press buttonStart\n"
        "at 1.3 press buttonSettings\n"
        "at 1.35 dump -\n"  // 2: one fade, to the level
        "at 5.5 press buttonPause\n"
        "at 6.5 press buttonHome\n"
        "at 7.0 dump -\n"  // 3: back in the menu, shown at once
        "at 8.0 press buttonSettings\n"
        "at 9.0 dump -\n");  // 4
    ASSERT_EQ(run.exitCode, 0) << run.Stderr();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["menu"], (json{{"loading", false}, {"shown", true}, {"initialized", true}}));
    EXPECT_EQ(d[1]["buttons"], (json{"buttonStart", "buttonSettings", "buttonMore", "buttonRateUs", "buttonLeaders",
                                     "buttonAchievements"}));
    // Start was pressed twice and Settings once within 0.1 s, yet there is a single entry: the
    // menu ignores presses once its fade has begun.
    EXPECT_EQ(d[2]["history"], json{"Level"});
    EXPECT_TRUE(d[2]["fading"]);
    EXPECT_EQ(d[3]["scene"], "MainMenu");
    EXPECT_EQ(d[3]["menu"]["loading"], false);
    EXPECT_EQ(d[4]["scene"], "Settings");
    // Level was visited before these two and has dropped out, so the history keeps the last two
    // scenes.
    EXPECT_EQ(d[4]["history"], (json{"MainMenu", "Settings"}));
}

TEST_F(MenuRunTest, AButtonUnderTheTutorialIsNeitherListedNorFocused) {
    // No record is written here, so the tutorial has not been seen yet and opens over the level.
    const std::vector<json> d = run.Run(
        "at 1.2 press buttonStart\n"
        "at 2.6 dump -\n"  // 0: the tutorial over the level
        "key press Down\n"
        "at 2.7 key press Return\n"  // the focus starts on the tutorial's start button
        "at 2.8 dump -\n");          // 1
    ASSERT_EQ(run.exitCode, 0) << run.Stderr();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["popups"], json{"tutorial"});
    EXPECT_EQ(d[0]["buttons"], json{"buttonTutorialStart"});
    // The level has left the tutorial, which shows that Return pressed the tutorial's button and
    // nothing beneath it.
    EXPECT_EQ(d[1]["state"], "IdleState");
}

TEST_F(MenuRunTest, PopupsOpenTheirStorePagesAndHideInTheSameTap) {
    const std::vector<json> d = run.Run(
        "at 1.2 press buttonRateUs\n"
        "at 1.9 dump -\n"  // 0
        "press buttonOpen\n"
        "at 2.3 dump -\n"  // 1
        "press buttonMore\n"
        "at 3.0 press buttonOpen\n"
        "at 3.4 dump -\n");  // 2
    ASSERT_EQ(run.exitCode, 0) << run.Stderr();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["popups"], json{"rateUs"});
    EXPECT_EQ(d[0]["buttons"], (json{"buttonClose", "buttonOpen"})) << "the shade covers the menu";
    EXPECT_EQ(d[1]["popups"], json::array());
    EXPECT_EQ(d[1]["links"], json{Links::AppStorePage()});
    // The links add up over the whole run, so the last dump still holds the first page. Both
    // popups name their button buttonOpen; the second press reaches the other popup because the
    // first one has hidden.
    EXPECT_EQ(d[2]["links"], (json{Links::AppStorePage(), Links::DeveloperPage()}));
    EXPECT_NE(Links::AppStorePage().find("/store/apps/details?id="), std::string::npos);
    EXPECT_NE(Links::DeveloperPage().find(std::string("/store/apps/dev?id=") + BuildSettings::DEVELOPER_ID),
              std::string::npos);
}

TEST_F(MenuRunTest, KeysMoveAVisibleFocusAndEscapeGoesBack) {
    const std::vector<json> d = run.Run(
        "at 1.2 key press Down\n"  // the first press shows the focus on Play
        "at 1.3 key press Down\n"  // Settings
        "at 1.4 key press Return\n"
        "at 2.2 dump -\n"  // 0
        "at 2.3 key press Escape\n"
        "at 2.9 dump -\n");  // 1
    ASSERT_EQ(run.exitCode, 0) << run.Stderr();
    ASSERT_EQ(d.size(), 2u);
    // Two presses of Down reach Settings, because the first only makes the focus visible. Had it
    // moved the focus as well, Return would have opened something else.
    EXPECT_EQ(d[0]["scene"], "Settings");
    EXPECT_EQ(d[1]["scene"], "MainMenu");
}

TEST_F(MenuRunTest, TheLanguagePopupSwitchesEveryLabelAndMarksTheChoice) {
    const std::vector<json> d = run.Run(
        "at 1.2 press buttonSettings\n"
        "at 2.0 press buttonLanguage\n"
        "at 2.7 press Btn_zh\n"
        "at 2.8 dump -\n"  // 0
        "press buttonClose\n"
        "at 3.3 press buttonLanguage\n"
        "at 4.0 dump -\n"  // 1: the marker is on the Chinese button again
        "key press Escape\n"
        "at 4.5 dump -\n");  // 2
    ASSERT_EQ(run.exitCode, 0) << run.Stderr();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["language"], "Chinese");
    // Read 0.1 s after the tap with the popup still open, so the labels change at once and do not
    // wait for the popup to close.
    EXPECT_EQ(d[0]["labels"]["buttonLanguageText"], "语言");
    EXPECT_EQ(d[0]["popups"], json{"language"}) << "a choice leaves the popup open";
    EXPECT_EQ(d[1]["languageMarker"], "Btn_zh");
    EXPECT_EQ(d[2]["popups"], json::array());
    EXPECT_EQ(d[2]["scene"], "Settings") << "Escape closed the popup, not the screen";
    // The run started without a record, so -1 means that no language has been stored, although
    // Chinese is the one in use.
    EXPECT_EQ(d[2]["save"]["languageId"], -1) << "the popup stores nothing";
}

TEST_F(MenuRunTest, LinksOfTheSettingsScreenAndTheMailSubject) {
    const std::vector<json> d = run.Run(
        "at 1.2 press buttonSettings\n"
        "at 2.0 press buttonPrivacy\n"
        "at 2.1 press buttonFacebook\n"
        "at 2.2 press buttonMail\n"
        "at 2.3 dump -\n");
    ASSERT_EQ(run.exitCode, 0) << run.Stderr();
    ASSERT_EQ(d.size(), 1u);
    const json& links = d[0]["links"];
    // The three presses are 0.1 s apart and each leaves its link, in the order pressed: opening a
    // link does not lock the screen as a fade does.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0], BuildSettings::PRIVACY_URL);
    EXPECT_EQ(links[1], BuildSettings::SOCIAL_URL);
    // The spaces of the subject must be percent-encoded to be valid in a mailto link.
    EXPECT_EQ(links[2], std::string("mailto:") + BuildSettings::SUPPORT_MAIL + "?subject=Mail%20from%20Dunwhistle");
}

// The message opens at 2.0 s, so the dump at 2.35 s falls inside its half second of lock and the
// one at 2.6 s just after it. The second opening also waits about 0.6 s before Confirm is pressed,
// since an earlier tap would be lost.
TEST_F(MenuRunTest, TheResetMessageTakesTapsAfterHalfASecondAndCancelClosesIt) {
    VitrellBlocksSave record;
    record.highscore = 500;
    run.WriteRecord(record);
    const std::vector<json> d = run.Run(
        "at 1.2 press buttonSettings\n"
        "at 2.0 press buttonResetProgress\n"
        "at 2.35 dump -\n"  // 0: locked
        "at 2.6 dump -\n"   // 1: open for taps
        "press buttonResetCancel\n"
        "at 3.1 dump -\n"  // 2
        "press buttonResetProgress\n"
        "at 3.7 press buttonResetConfirm\n"
        "at 4.5 dump -\n");  // 3
    ASSERT_EQ(run.exitCode, 0) << run.Stderr();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["popups"], json{"resetMessage"});
    EXPECT_TRUE(d[0]["overlay"]);
    EXPECT_EQ(d[0]["buttons"], json::array()) << "inert, and the overlay covers the screen";
    EXPECT_EQ(d[1]["buttons"], (json{"buttonResetConfirm", "buttonResetCancel"}));
    EXPECT_EQ(d[2]["popups"], json::array());
    EXPECT_FALSE(d[2]["overlay"]);
    // Cancel must leave the record alone; only the confirmed reset further down brings it to 0.
    EXPECT_EQ(d[2]["save"]["highscore"], 500);
    EXPECT_EQ(d[3]["scene"], "MainMenu");
    EXPECT_EQ(d[3]["save"]["highscore"], 0);
    EXPECT_EQ(d[3]["menu"]["loading"], false) << "the menu does not load again";
}

TEST_F(MenuRunTest, QuickTapsOnTheHiddenControlEraseOnceAndAGapRestartsTheCount) {
    VitrellBlocksSave record;
    record.highscore = 500;
    run.WriteRecord(record);
    // One tap, a gap of 0.6 s, then taps 0.4 s apart: only the run after the
    // gap counts, and its last tap reaches the number.
    std::string script = "at 1.2 press buttonSettings\nat 2.0 press buttonSecret\n";
    // If the number were 5, the taps would come at 2.0, then 2.6, 3.0, 3.4 and 3.8 s, with a dump
    // at 4.0 s. The fifth tap of the unbroken run follows at 4.2 s, one tap too many at 4.3 s, and
    // the last dump at 5.2 s.
    double t = 2.6;
    for (int i = 0; i < BuildSettings::SECRET_TAPS - 1; ++i, t += 0.4)
        script += "at " + std::to_string(t) + " press buttonSecret\n";
    script += "at " + std::to_string(t - 0.2) + " dump -\n";
    script += "at " + std::to_string(t) + " press buttonSecret\n";
    script += "at " + std::to_string(t + 0.1) + " press buttonSecret\n";
    script += "at " + std::to_string(t + 1.0) + " dump -\n";
    const std::vector<json> d = run.Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.Stderr();
    ASSERT_EQ(d.size(), 2u);
    // By this dump the control has had as many taps as it needs, counting the one before the gap.
    // The record is still there, so that first tap no longer counts.
    EXPECT_EQ(d[0]["save"]["highscore"], 500) << "the gap restarted the count";
    EXPECT_EQ(d[0]["scene"], "Settings");
    EXPECT_EQ(d[1]["save"]["highscore"], 0);
    EXPECT_EQ(d[1]["scene"], "MainMenu");
    // The surplus tap 0.1 s after the erasing one would show up here as a second MainMenu entry if
    // it had started another fade.
    EXPECT_EQ(d[1]["history"], (json{"Settings", "MainMenu"})) << "one fade back";
}

}  // namespace
