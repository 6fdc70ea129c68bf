// The device settings in the running app: a remapped key that holds across
// runs, the volume sliders heard through the dump's voices, and less motion.
#include <fstream>

#include "LevelRun.h"

namespace {
using nlohmann::json;

// From the menu into the controls popup of the settings screen.
const char* kToControls = "at 0.5 press buttonSettings\nat 2 press buttonControls\n";
// Back from the popup to the menu and into a round (the tutorial seen).
const char* kToRound = "at 4 press buttonClose\nat 4.6 press buttonBack\nat 5.6 press buttonStart\n";
// The round's first piece falls from about 8.4 s on.
constexpr double kInPlay = 9.0;

// Scripts run the app from a data folder whose record already marks the tutorial as seen, so a
// press of the start button leads straight into a round. What a run leaves in that folder is there
// for the next run of the same test, which is how the restart checks work.
class SettingsRunTest : public LevelRunTest {
protected:
    void SetUp() override {
        LevelRunTest::SetUp();
        VitrellBlocksSave record;
        record.tutorialShown = true;
        WriteRecord(record);
    }
    // Builds one script line, with the time in the six decimals of std::to_string: At(9.0, "dump
    // -") gives "at 9.000000 dump -" and a line break.
    static std::string At(double t, const std::string& action) {
        return "at " + std::to_string(t) + " " + action + "\n";
    }
};

TEST_F(SettingsRunTest, RotateRemappedToQRotatesWithQAndTheMappingHoldsAfterARestart) {
    std::string script = kToControls;
    script += "at 3.2 press buttonKeyRotate\nat 3.5 dump -\nat 3.6 key press Q\nat 3.8 dump -\n";
    script += kToRound;
    // Two dumps come from the popup, so these three are d[2] at 9.0 s, d[3] after Q and d[4] after
    // W. Comparing neighbours tells which key turned the piece.
    script += At(kInPlay, "dump -") + At(kInPlay + 0.1, "key press Q") + At(kInPlay + 0.3, "dump -") +
              At(kInPlay + 0.4, "key press W") + At(kInPlay + 0.6, "dump -");
    int code = -1;
    std::vector<json> d = Run(script, code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["settings"]["capturing"], "Rotate") << "the popup waits for the key";
    EXPECT_EQ(d[1]["settings"]["capturing"], nullptr);
    // An action holds two keys. Rotate starts as Up and W; Q takes the first place, Up moves to
    // the second and W drops out.
    EXPECT_EQ(d[1]["settings"]["keys"]["Rotate"], (json{"Q", "Up"})) << "Q first, the old first key second";
    EXPECT_EQ(d[1]["settings"]["keys"]["Left"], (json{"Left", "A"}));
    ASSERT_EQ(d[2]["state"], "RoundState");
    // A square piece looks the same after a turn, so this check needs another shape in play here.
    // A change to the seed or to the script's times can deal a different piece.
    EXPECT_NE(d[3]["active"]["matrix"], d[2]["active"]["matrix"]) << "Q rotates";
    EXPECT_EQ(d[4]["active"]["matrix"], d[3]["active"]["matrix"]) << "W gave way to Q and rotates no more";
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "settings.json"));

    // A new run from the same data folder.
    script =
        "at 0.5 dump -\nat 0.6 press buttonStart\n" + At(3.4, "dump -") + At(3.5, "key press Q") + At(3.7, "dump -");
    // Start is pressed at 0.6 s here and at 5.6 s in the first run. The first piece fell from
    // about 8.4 s there, 2.8 s after the press, which makes 3.4 s the earliest useful dump here.
    d = Run(script, code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["settings"]["keys"]["Rotate"], (json{"Q", "Up"}));
    ASSERT_EQ(d[1]["state"], "RoundState");
    EXPECT_NE(d[2]["active"]["matrix"], d[1]["active"]["matrix"]) << "Q still rotates";
}

TEST_F(SettingsRunTest, MusicAtZeroAndEffectsAtFullSilenceTheMusicAndSoundALanding) {
    // The music slider's left end: the popup is centred, its bar 360 wide at
    // (60, -160) from the popup's centre.
    std::string script = kToControls;
    // With the popup's centre at (540, 960) the bar's centre is (600, 1120), as y grows downwards
    // here, and the bar runs from x = 420 to 780. The press at 400 is 20 to the left of its end
    // and must still give exactly 0.
    script += "at 3.2 mouse down 400 1120\nat 3.25 mouse up 400 1120\nat 3.5 dump -\n";
    script += kToRound;
    script += At(kInPlay + 1, "key down Down");
    // A dump lists a voice only while it plays, so one dump could miss the short landing sound.
    // These 40 run from 10.05 s to 12.0 s in steps of 0.05 s, while Down is held from 10.0 s.
    for (int i = 0; i < 40; ++i) script += At(kInPlay + 1.05 + 0.05 * i, "dump -");
    int code = -1;
    const std::vector<json> d = Run(script, code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 41u);
    EXPECT_EQ(d[0]["settings"]["musicVolume"], 0);
    EXPECT_EQ(d[0]["settings"]["effectsVolume"], 100);
    EXPECT_EQ(d[0]["save"]["soundState"], 1) << "music silent, effects heard: the record reads it as music off";
    // The checks on the landing sound sit inside a condition and would pass unseen if no dump
    // caught it; this flag makes such a run fail.
    bool landed = false;
    for (std::size_t i = 1; i < d.size(); ++i) {
        ASSERT_EQ(d[i]["scene"], "Level");
        for (const json& voice : d[i]["audio"]["voices"]) {
            if (voice["group"] == "musicVol") {
                EXPECT_EQ(voice["gain"], 0.0) << "the music is silent";
            }
            if (voice["clip"] == "fixate") {
                EXPECT_EQ(voice["group"], "effectsVol");
                EXPECT_EQ(voice["gain"], 1.0) << "the landing sounds at full";
                landed = true;
            }
        }
    }
    EXPECT_TRUE(landed) << "a piece landed while the dumps ran";
}

TEST_F(SettingsRunTest, LessMotionTakesTheCloudsAndRectanglesAwayAndARoundStillEnds) {
    std::string script = kToControls;
    script += "at 3.2 press buttonLessMotion\nat 3.5 dump -\n";
    script += kToRound;
    script += At(kInPlay, "dump -");
    double t = kInPlay + 0.2;
    // The script is fixed beforehand and cannot react to the round, so it holds Down for 0.8 s out
    // of each second, 30 times from 9.2 s on. The last dump, at 39.2 s, must find the round over.
    for (int i = 0; i < 30; ++i, t += 1.0) script += At(t, "key down Down") + At(t + 0.8, "key up Down");
    script += At(t, "dump -");
    int code = -1;
    const std::vector<json> d = Run(script, code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(d[0]["settings"]["lessMotion"].get<bool>());
    EXPECT_TRUE(d[0]["ambient"]["clouds"].is_null()) << "the settings screen's clouds went at once";
    ASSERT_EQ(d[1]["state"], "RoundState");
    EXPECT_TRUE(d[1]["ambient"]["flyingRects"].is_null());
    EXPECT_TRUE(d[1]["ambient"]["clouds"].is_null());
    EXPECT_EQ(d[2]["state"], "GameOverState");
    EXPECT_TRUE(Has(d[2]["panels"], "gameOverPanel"));
    EXPECT_TRUE(d[2]["ambient"]["flyingRects"].is_null());
}

TEST_F(SettingsRunTest, TheFullScreenToggleAndF11AreOneStateAndItIsRemembered) {
    std::string script = kToControls;
    // The state goes on, off, on. Ending in full screen matters: the second run has to show the
    // stored value, and a window would look the same as a setting that was forgotten.
    script +=
        "at 3.2 press buttonFullscreen\nat 3.4 dump -\nat 3.5 key press F11\nat 3.7 dump -\n"
        "at 3.8 key press F11\nat 4 dump -\n";
    int code = -1;
    std::vector<json> d = Run(script, code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(d[0]["settings"]["fullScreen"].get<bool>());
    EXPECT_FALSE(d[1]["settings"]["fullScreen"].get<bool>()) << "F11 turns the toggle's full screen off";
    EXPECT_TRUE(d[2]["settings"]["fullScreen"].get<bool>());
    d = Run("at 0.5 dump -\n", code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0]["settings"]["fullScreen"].get<bool>());
}

TEST_F(SettingsRunTest, ADamagedSettingsFileGivesTheDefaultsAndTheGamePlays) {
    std::filesystem::create_directories(DataDir());
    // The text breaks off inside a string, so it is not valid JSON as a whole. The mapping before
    // the break must not get through either: Rotate is expected with its default keys, not with
    // Escape.
    std::ofstream(DataDir() / "settings.json") << "{\"keys\": {\"Rotate\": [\"Escape\"]}, \"musicVolume\": \"lots";
    int code = -1;
    const std::vector<json> d = Run("at 0.5 dump -\nat 0.6 press buttonStart\nat 3.4 dump -\n", code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["settings"]["keys"]["Rotate"], (json{"Up", "W"}));
    EXPECT_EQ(d[0]["settings"]["musicVolume"], 100);
    EXPECT_EQ(d[1]["state"], "RoundState");
    EXPECT_NE(Stderr().find("Settings:"), std::string::npos) << "the damage is reported";
}

}  // namespace

namespace {
TEST_F(SettingsRunTest, SettingsReadFromTheFileSoundAsTheySayAndLeaveTheRecordAlone) {
    std::filesystem::create_directories(DataDir());
    std::ofstream(DataDir() / "settings.json") << R"({"musicVolume": 0, "effectsVolume": 50, "lessMotion": true})";
    int code = -1;
    const std::vector<json> d = Run("at 0.5 dump -\nat 0.6 press buttonStart\nat 3.4 dump -\n", code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 2u);
    // Music at 0 with effects heard gives a soundState of 1 when the slider sets it. Volumes that
    // are merely read from the file must not write to the record, so it stays 0, in the menu and
    // in the level.
    EXPECT_EQ(d[0]["save"]["soundState"], 0) << "the record keeps its state";
    EXPECT_EQ(d[1]["save"]["soundState"], 0);
    EXPECT_EQ(d[1]["audio"]["musicVol"], -80.0);
    // A volume of 0 comes out as -80, and 50 must land strictly between that and 0. Only the range
    // is checked, so the test does not fix the curve between volume and level.
    EXPECT_LT(d[1]["audio"]["effectsVol"].get<double>(), 0.0);
    EXPECT_GT(d[1]["audio"]["effectsVol"].get<double>(), -80.0);
    EXPECT_TRUE(d[1]["ambient"]["flyingRects"].is_null());
}
}  // namespace

namespace {
// Less motion draws less, but every round plays the same: the effects still
// draw their share of the random numbers, and no rule's time changes.
TEST_F(SettingsRunTest, TheSameScriptPlaysTheSameRoundWithLessMotionOnOrOff) {
    std::string script = "at 0.5 press buttonStart\nat 2.5 press buttonPause\nat 3.5 press buttonResume\n";
    double t = 5.0;
    // Twelve downward drags of 300, one a second from 5.0 s, each held until 0.7 s after its
    // start. The only dump follows at 17.0 s, so it compares the outcome of the whole sequence.
    for (int i = 0; i < 12; ++i, t += 1.0)
        script += At(t, "touch down 540 1000") + At(t + 0.05, "touch move 540 1150") +
                  At(t + 0.1, "touch move 540 1300") + At(t + 0.7, "touch up 540 1300");
    script += At(t, "dump -");
    std::vector<json> plain, still;
    for (const bool lessMotion : {false, true}) {
        std::filesystem::remove(DataDir() / "settings.json");
        // The first run changes the record, so it is written afresh for both passes. Otherwise the
        // second would start from the first one's result and the comparison would mean nothing.
        VitrellBlocksSave record;
        record.tutorialShown = true;
        WriteRecord(record);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the app starts.
        if (lessMotion) std::ofstream(DataDir() / "settings.json") << R"({"lessMotion": true})";
        int code = -1;
        (lessMotion ? still : plain) = Run(script, code);
        ASSERT_EQ(code, 0) << Stderr();
    }
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_TRUE(still[0]["ambient"]["flyingRects"].is_null());
    // Shows that the two runs really differed in the setting; without this, two equal rounds would
    // prove little.
    EXPECT_FALSE(plain[0]["ambient"]["flyingRects"].is_null());
    json a = plain[0]["save"], b = still[0]["save"];
    // The time of saving differs between any two runs and has to go before the records can be
    // compared whole.
    a.erase("saveTime");
    b.erase("saveTime");
    EXPECT_EQ(a, b);
    EXPECT_EQ(plain[0]["field"], still[0]["field"]);
    EXPECT_EQ(plain[0]["queue"], still[0]["queue"]);
    EXPECT_EQ(plain[0]["levelTime"], still[0]["levelTime"]);
}
}  // namespace
