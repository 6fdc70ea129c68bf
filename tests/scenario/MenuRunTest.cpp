// The menus in the real app, headless, played through scripts and read
// through the state dump. Unless a test says otherwise the services are
// offline: the sign-in fails at once, so the menu shows the file's record on
// the first frames.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ScenarioFixture.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

namespace {
using nlohmann::json;

class MenuRunTest : public ScenarioFixture {
protected:
    // A record in the data folder before the app starts.
    void WriteRecord(const VitrellBlocksSave& record) const {
        SaveManager<VitrellBlocksSave> writer(DataDir().string());
        writer.model = record;
        writer.Save();
        writer.WaitForWrites();
    }
    // The record as the cloud's only saved game, put in place with the
    // services tool while the game is closed.
    void WriteCloudRecord(const VitrellBlocksSave& record) const {
        SaveManager<VitrellBlocksSave> serializer(DataDir().string());
        serializer.model = record;
        const std::vector<std::uint8_t> bytes = serializer.SerializeModel();
        const std::filesystem::path file = dir / "cloud.bin";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const std::string command = std::string(VB_SERVICES_TOOL_PATH) + " " + DataDir().string() + " import " +
                                    VitrellBlocksSave::TYPE_NAME + " " + file.string() + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::vector<json> Run(const std::string& script, const std::string& services = "offline") {
        return RunDumps("--seed 7 --services " + services, script, exitCode);
    }

    int exitCode = -1;
};

TEST_F(MenuRunTest, TheMenuLocksOnPlayAndTheHistoryFollowsEveryFade) {
    VitrellBlocksSave record;
    record.tutorialShown = true;
    WriteRecord(record);
    const std::vector<json> d =
        Run("at 0.1 dump -\n"  // 0: shown at once, the buttons still sliding in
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
    ASSERT_EQ(exitCode, 0) << Stderr();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["menu"], (json{{"loading", false}, {"shown", true}, {"initialized", true}}));
    EXPECT_EQ(d[1]["buttons"], (json{"buttonStart", "buttonSettings", "buttonMore", "buttonRateUs", "buttonLeaders",
                                     "buttonAchievements"}));
    EXPECT_EQ(d[2]["history"], json{"Level"});
    EXPECT_TRUE(d[2]["fading"]);
    EXPECT_EQ(d[3]["scene"], "MainMenu");
    EXPECT_EQ(d[3]["menu"]["loading"], false);
    EXPECT_EQ(d[4]["scene"], "Settings");
    EXPECT_EQ(d[4]["history"], (json{"MainMenu", "Settings"}));
}

TEST_F(MenuRunTest, AButtonUnderTheTutorialIsNeitherListedNorFocused) {
    const std::vector<json> d =
        Run("at 1.2 press buttonStart\n"
            "at 2.6 dump -\n"  // 0: the tutorial over the level
            "key press Down\n"
            "at 2.7 key press Return\n"  // the focus starts on the tutorial's start button
            "at 2.8 dump -\n");          // 1
    ASSERT_EQ(exitCode, 0) << Stderr();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["popups"], json{"tutorial"});
    EXPECT_EQ(d[0]["buttons"], json{"buttonTutorialStart"});
    EXPECT_EQ(d[1]["state"], "IdleState");
}

TEST_F(MenuRunTest, PopupsOpenTheirStorePagesAndHideInTheSameTap) {
    const std::vector<json> d =
        Run("at 1.2 press buttonRateUs\n"
            "at 1.9 dump -\n"  // 0
            "press buttonOpen\n"
            "at 2.3 dump -\n"  // 1
            "press buttonMore\n"
            "at 3.0 press buttonOpen\n"
            "at 3.4 dump -\n");  // 2
    ASSERT_EQ(exitCode, 0) << Stderr();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["popups"], json{"rateUs"});
    EXPECT_EQ(d[0]["buttons"], (json{"buttonClose", "buttonOpen"})) << "the shade covers the menu";
    EXPECT_EQ(d[1]["popups"], json::array());
    const std::string host = BuildSettings::STORE_HOST;
    const std::string app = host + "/store/apps/details?id=" + BuildSettings::PACKAGE_ID;
    const std::string developer = host + "/store/apps/dev?id=" + BuildSettings::DEVELOPER_ID;
    EXPECT_EQ(d[1]["links"], json{app});
    EXPECT_EQ(d[2]["links"], (json{app, developer}));
}

TEST_F(MenuRunTest, KeysMoveAVisibleFocusAndEscapeGoesBack) {
    const std::vector<json> d =
        Run("at 1.2 key press Down\n"  // the first press shows the focus on Play
            "at 1.3 key press Down\n"  // Settings
            "at 1.4 key press Return\n"
            "at 2.2 dump -\n"  // 0
            "at 2.3 key press Escape\n"
            "at 2.9 dump -\n");  // 1
    ASSERT_EQ(exitCode, 0) << Stderr();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["scene"], "Settings");
    EXPECT_EQ(d[1]["scene"], "MainMenu");
}

TEST_F(MenuRunTest, TheLanguagePopupSwitchesEveryLabelAndMarksTheChoice) {
    const std::vector<json> d =
        Run("at 1.2 press buttonSettings\n"
            "at 2.0 press buttonLanguage\n"
            "at 2.7 press Btn_zh\n"
            "at 2.8 dump -\n"  // 0
            "press buttonClose\n"
            "at 3.3 press buttonLanguage\n"
            "at 4.0 dump -\n"  // 1: the marker is on the Chinese button again
            "key press Escape\n"
            "at 4.5 dump -\n");  // 2
    ASSERT_EQ(exitCode, 0) << Stderr();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["language"], "Chinese");
    EXPECT_EQ(d[0]["labels"]["buttonLanguageText"], "语言");
    EXPECT_EQ(d[0]["popups"], json{"language"}) << "a choice leaves the popup open";
    EXPECT_EQ(d[1]["languageMarker"], "Btn_zh");
    EXPECT_EQ(d[2]["popups"], json::array());
    EXPECT_EQ(d[2]["scene"], "Settings") << "Escape closed the popup, not the screen";
    EXPECT_EQ(d[2]["save"]["languageId"], -1) << "the popup stores nothing";
}

TEST_F(MenuRunTest, LinksOfTheSettingsScreenAndTheMailSubject) {
    const std::vector<json> d =
        Run("at 1.2 press buttonSettings\n"
            "at 2.0 press buttonPrivacy\n"
            "at 2.1 press buttonFacebook\n"
            "at 2.2 press buttonMail\n"
            "at 2.3 dump -\n");
    ASSERT_EQ(exitCode, 0) << Stderr();
    ASSERT_EQ(d.size(), 1u);
    const json& links = d[0]["links"];
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0], BuildSettings::PRIVACY_URL);
    EXPECT_EQ(links[1], BuildSettings::SOCIAL_URL);
    EXPECT_EQ(links[2], std::string("mailto:") + BuildSettings::SUPPORT_MAIL + "?subject=Mail%20from%20Dunwhistle");
}

TEST_F(MenuRunTest, TheResetMessageTakesTapsAfterHalfASecondAndCancelClosesIt) {
    VitrellBlocksSave record;
    record.highscore = 500;
    WriteRecord(record);
    const std::vector<json> d =
        Run("at 1.2 press buttonSettings\n"
            "at 2.0 press buttonResetProgress\n"
            "at 2.35 dump -\n"  // 0: locked
            "at 2.6 dump -\n"   // 1: open for taps
            "press buttonResetCancel\n"
            "at 3.1 dump -\n"  // 2
            "press buttonResetProgress\n"
            "at 3.7 press buttonResetConfirm\n"
            "at 4.5 dump -\n");  // 3
    ASSERT_EQ(exitCode, 0) << Stderr();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["popups"], json{"resetMessage"});
    EXPECT_TRUE(d[0]["overlay"]);
    EXPECT_EQ(d[0]["buttons"], json::array()) << "inert, and the overlay covers the screen";
    EXPECT_EQ(d[1]["buttons"], (json{"buttonResetConfirm", "buttonResetCancel"}));
    // It reads "HIGHSCORE: 500 -> 0": the player's own best and what it becomes.
    EXPECT_EQ(d[1]["labels"]["messageHighscore"], "HIGHSCORE:");
    EXPECT_EQ(d[1]["labels"]["messageHighscoreNow"], "500");
    EXPECT_EQ(d[2]["popups"], json::array());
    EXPECT_FALSE(d[2]["overlay"]);
    EXPECT_EQ(d[2]["save"]["highscore"], 500);
    EXPECT_EQ(d[3]["scene"], "MainMenu");
    EXPECT_EQ(d[3]["save"]["highscore"], 0);
    EXPECT_EQ(d[3]["menu"]["loading"], false) << "the menu does not load again";
}

TEST_F(MenuRunTest, QuickTapsOnTheHiddenControlEraseOnceAndAGapRestartsTheCount) {
    VitrellBlocksSave record;
    record.highscore = 500;
    WriteRecord(record);
    // One tap, a gap of 0.6 s, then taps 0.4 s apart: only the run after the
    // gap counts, and its last tap reaches the number.
    std::string script = "at 1.2 press buttonSettings\nat 2.0 press buttonSecret\n";
    double t = 2.6;
    for (int i = 0; i < BuildSettings::SECRET_TAPS - 1; ++i, t += 0.4)
        script += "at " + std::to_string(t) + " press buttonSecret\n";
    script += "at " + std::to_string(t - 0.2) + " dump -\n";
    script += "at " + std::to_string(t) + " press buttonSecret\n";
    script += "at " + std::to_string(t + 0.1) + " press buttonSecret\n";
    script += "at " + std::to_string(t + 1.0) + " dump -\n";
    const std::vector<json> d = Run(script);
    ASSERT_EQ(exitCode, 0) << Stderr();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["save"]["highscore"], 500) << "the gap restarted the count";
    EXPECT_EQ(d[0]["scene"], "Settings");
    EXPECT_EQ(d[1]["save"]["highscore"], 0);
    EXPECT_EQ(d[1]["scene"], "MainMenu");
    EXPECT_EQ(d[1]["history"], (json{"Settings", "MainMenu"})) << "one fade back";
}

// The first visit under each way the services can answer: when the menu
// shows, and whose record it shows. The file holds a best of 111, the cloud
// (where a case puts one) 777; each check is a dump at a time and what its
// menu and record say then.
TEST_F(MenuRunTest, TheFirstVisitShowsTheRightRecordAtTheRightTimeUnderEveryServicesAnswer) {
    struct Check {
        double at;
        bool loading;
        int highscore;
        bool inPlace = false;  // the six buttons have slid in and take taps
    };
    struct Case {
        const char* name;
        const char* services;
        bool cloudRecord;
        std::vector<Check> checks;
    };
    const std::vector<Case> cases = {
        {"sign-in throws", "signin=throw", true, {{0.05, false, 111}, {12.5, false, 111}}},
        {"sign-in never answers", "signin=never", true, {{11.9, true, 0}, {12.05, false, 111}}},
        {"sign-in and cloud after 3 s", "signin=ok:3", true, {{2.9, true, 0}, {3.1, false, 777}, {12.5, false, 777}}},
        {"cloud read at 15 s",
         "signin=ok:0,cloud-read=Success:15",
         true,
         {{11.9, true, 0}, {12.05, false, 111}, {14.9, false, 111, true}, {15.2, false, 777, true}}},
        {"empty cloud", "signin=ok", false, {{0.4, true, 0}, {0.6, false, 111}}},
        {"cloud open fails", "signin=ok,cloud-open=TimeoutError", true, {{0.6, false, 111}}},
    };
    const json allButtons = {"buttonStart",  "buttonSettings", "buttonMore",
                             "buttonRateUs", "buttonLeaders",  "buttonAchievements"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        VitrellBlocksSave file;
        file.highscore = 111;
        WriteRecord(file);
        if (c.cloudRecord) {
            VitrellBlocksSave cloud;
            cloud.highscore = 777;
            WriteCloudRecord(cloud);
        }
        std::string script;
        for (const Check& check : c.checks) script += "at " + std::to_string(check.at) + " dump -\n";
        const std::vector<json> d = Run(script, c.services);
        ASSERT_EQ(exitCode, 0) << Stderr();
        ASSERT_EQ(d.size(), c.checks.size());
        for (std::size_t i = 0; i < d.size(); ++i) {
            const Check& check = c.checks[i];
            SCOPED_TRACE("at " + std::to_string(check.at));
            EXPECT_EQ(d[i]["menu"]["loading"], check.loading);
            EXPECT_EQ(d[i]["menu"]["shown"], !check.loading);
            // Before the load the record is the start-up scene's read of the
            // file; only the shown menu's record is judged.
            if (!check.loading) {
                EXPECT_EQ(d[i]["save"]["highscore"], check.highscore);
            }
            // Once in place, the menu stays so: a late cloud record changes
            // the record but neither hides nor slides the menu again.
            if (check.inPlace) {
                EXPECT_EQ(d[i]["buttons"], allButtons);
            }
        }
    }
}

// A best score made while nobody was signed in is sent on the next visit's
// sign-in, or kept for later when that fails too.
TEST_F(MenuRunTest, APendingBestScoreIsResentWhenTheSignInSucceedsAndKeptWhenItFails) {
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "sign-in fails");
        TearDown();
        SetUp();
        VitrellBlocksSave record;
        record.highscore = 640;
        record.resendScoreOnSignIn = true;
        WriteRecord(record);
        const std::vector<json> d = Run("at 2 dump -\n", signedIn ? "signin=ok" : "signin=fail");
        ASSERT_EQ(exitCode, 0) << Stderr();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_TRUE(d[0]["menu"]["shown"]);
        EXPECT_EQ(d[0]["save"]["resendScoreOnSignIn"], !signedIn);
        EXPECT_EQ(d[0]["save"]["highscore"], 640);
        const json expectedBest = signedIn ? json(640) : json(nullptr);
        EXPECT_EQ(d[0]["services"]["store"]["leaderboardBest"], expectedBest);
    }
}

}  // namespace
