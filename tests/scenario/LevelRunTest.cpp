// The real app, headless, played through scripts as a player would, read
// through its state dump: steering and pausing, a round stopped and taken up
// again in a second run, and a round played to its end and restarted.
#include "LevelRun.h"

namespace {
using nlohmann::json;

TEST_F(LevelRunTest, GesturesSteerThePieceAndPauseShowsThePanel) {
    int code = -1;
    // The numbers in the script are the indexes into d. A dump without a time follows the line
    // before it, so dumps 2 and 3 show the effect of the gesture just finished.
    const std::vector<json> d =
        Run("at 0.5 press buttonStart\n"
            "at 1.2 dump -\n"  // 0: the tutorial
            "at 1.6 press buttonTutorialStart\n"
            "at 4.3 dump -\n"  // 1: the first piece falls
            "at 4.35 touch down 540 1000\n"
            "at 4.4 touch move 640 1000\n"
            "at 4.45 touch up 640 1000\n"
            "dump -\n"  // 2: one column to the right
            "at 4.6 touch down 540 1000\n"
            "at 4.65 touch up 540 1000\n"
            "dump -\n"  // 3: turned
            "at 4.8 key press P\n"
            "at 4.9 dump -\n"  // 4: paused
            "at 5.6 press buttonResume\n"
            "at 7.0 dump -\n",  // 5: playing again, past the guard
            code);
    ASSERT_EQ(code, 0) << Stderr();
    // Must stay an assertion, since the checks below index up to d[5].
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[0]["state"], "TutorialState");
    EXPECT_FALSE(d[0]["popups"].empty());

    const json& falling = d[1];
    EXPECT_EQ(falling["state"], "RoundState");
    EXPECT_TRUE(falling["popups"].empty());
    EXPECT_EQ(falling["speedLevel"], 0);
    EXPECT_EQ(falling["informer"]["showing"], false);
    EXPECT_TRUE(falling["panels"].empty());
    ASSERT_TRUE(falling["active"].is_object());
    EXPECT_EQ(falling["queue"].size(), 1u);
    const double x = falling["active"]["x"];
    // Measured against the column seen before the drag, so the test does not depend on where a
    // piece appears. The drag of 100 from 540 to 640 is worth one column.
    EXPECT_EQ(d[2]["active"]["x"].get<double>(), x + 1.0);
    EXPECT_EQ(d[2]["active"]["matrix"], falling["active"]["matrix"]);
    // For the piece with id 6 a turn is not required to change the matrix, so the check is left
    // out for it.
    if (falling["active"]["id"] != 6) {
        EXPECT_NE(d[3]["active"]["matrix"], d[2]["active"]["matrix"]);
    }

    EXPECT_EQ(d[4]["paused"], true);
    EXPECT_EQ(d[4]["timeScale"], 0.0);
    EXPECT_TRUE(Has(d[4]["panels"], "pausePanel"));
    EXPECT_TRUE(Has(d[4]["panels"], "statisticsPanel"));
    EXPECT_EQ(d[5]["paused"], false);
    EXPECT_TRUE(d[5]["panels"].empty());
    // The dumps are at 4.9 and 7.0 with the resume at 5.6 between them, so a larger level time
    // shows that the round's clock runs again.
    EXPECT_GT(d[5]["levelTime"].get<double>(), d[4]["levelTime"].get<double>());
}

TEST_F(LevelRunTest, ARoundStoppedInTheMiddleIsRestoredOnTheNextStart) {
    VitrellBlocksSave record;
    // Without this the tutorial would come first, and the script, which does not press its button,
    // would not reach the round.
    record.tutorialShown = true;
    WriteRecord(record);
    // One piece forced down; stop while the next one falls.
    int code = -1;
    const std::vector<json> first =
        Run("at 0.5 press buttonStart\nat 3.5 key down Down\nat 4.5 key up Down\nat 6.0 dump -\n", code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(first.size(), 1u);
    // A reference into first, as saved is below. The second run goes into a vector of its own, so
    // both stay valid to the end of the test.
    const json& stopped = first[0];
    ASSERT_EQ(stopped["state"], "RoundState");
    const json& saved = stopped["save"];
    // A finished round is saved with a level time of 0, so a larger value confirms there is a
    // round to restore before the rest is compared.
    ASSERT_GT(saved["levelTime"].get<double>(), 0.0);
    // The two agree although a piece is in the air, so the field holds only landed blocks and the
    // falling piece is not part of it.
    EXPECT_EQ(saved["gameField"], stopped["field"]);
    EXPECT_EQ(saved["queueTetrominoData"][0], stopped["active"]["id"]) << "the saved next piece is the one falling";

    // Starts the app anew on the same data folder, so what it knows of the round comes from the
    // save. The dump at 1.0 catches the count-down and the one at 3.5 the round itself.
    const std::vector<json> second = Run("at 0.5 press buttonStart\nat 1.0 dump -\nat 3.5 dump -\n", code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["state"], "IdleState") << "no tutorial, straight to the count-down";
    EXPECT_EQ(second[0]["field"], saved["gameField"]) << "the well is rebuilt";
    const json& resumed = second[1];
    ASSERT_EQ(resumed["state"], "RoundState");
    // If A had landed and B was falling at the stop, the save has A as active and B in the queue.
    // The resumed round therefore drops A once more and then B.
    EXPECT_EQ(resumed["active"]["id"], saved["activeTetrominoData"][0]) << "the piece that landed last falls first";
    EXPECT_EQ(resumed["active"]["blockType"], saved["activeTetrominoData"][1]);
    ASSERT_EQ(resumed["queue"].size(), 1u);
    EXPECT_EQ(resumed["queue"][0]["id"], saved["queueTetrominoData"][0]);
    EXPECT_EQ(resumed["queue"][0]["blockType"], saved["queueTetrominoData"][1]);
    // The clock goes on from the saved time instead of starting at 0.
    EXPECT_GT(resumed["levelTime"].get<double>(), saved["levelTime"].get<double>());
}

TEST_F(LevelRunTest, ARoundPlayedToItsEndShowsTheGameOverPanelAndRestarts) {
    VitrellBlocksSave record;
    record.tutorialShown = true;
    // Has to lie above what the 30 drops can score, because the checks expect 5000 to stand
    // unbeaten.
    record.highscore = 5000;
    WriteRecord(record);
    // Every piece dragged straight down until the stack reaches the top.
    std::string script = "at 0.5 press buttonStart\n";
    // One drop a second, with the key held for 0.8 and released for 0.2. After 30 turns t is about
    // 33.3, so the dump comes then, the restart at 34.0 and the last dump at 34.8.
    double t = 3.3;
    for (int i = 0; i < 30; ++i, t += 1.0)
        script += "at " + std::to_string(t) + " key down Down\nat " + std::to_string(t + 0.8) + " key up Down\n";
    script += "at " + std::to_string(t) + " dump -\n";
    script += "at " + std::to_string(t + 0.7) + " press buttonRestart\n";
    script += "at " + std::to_string(t + 1.5) + " dump -\n";
    int code = -1;
    const std::vector<json> d = Run(script, code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 2u);
    const json& over = d[0];
    EXPECT_EQ(over["state"], "GameOverState");
    EXPECT_TRUE(Has(over["panels"], "gameOverPanel"));
    EXPECT_TRUE(Has(over["buttons"], "buttonRestart"));
    EXPECT_EQ(over["labels"]["statHighscoreText"], "HIGHSCORE: 5000");
    EXPECT_NE(over["labels"]["statTimeText"], "TIME: 00:00") << "the final time, read before the reset";
    // The end of a round clears its time and its field in the save but keeps the highscore, so the
    // next start has no round to take up.
    EXPECT_EQ(over["save"]["levelTime"], 0.0);
    EXPECT_TRUE(over["save"]["gameField"].is_null());
    EXPECT_EQ(over["save"]["highscore"], 5000);

    EXPECT_EQ(d[1]["scene"], "Level");
    EXPECT_EQ(d[1]["state"], "IdleState");
    // Shows that the restart also closed the game over panel, which was open in the first dump.
    EXPECT_TRUE(d[1]["panels"].empty());
    for (const json& row : d[1]["field"])
        for (const json& cell : row) EXPECT_EQ(cell, 0);
}
}  // namespace

namespace {
using nlohmann::json;

// Going to the background and running short of memory pause the round as
// focus loss does; the end asked by the platform stops the run there with
// exit code 0.
TEST_F(LevelRunTest, AppEventsPauseTheRoundOrEndTheRunCleanly) {
    struct Case {
        const char* event;
        bool ends;
    };
    for (const Case c : {Case{"background", false}, Case{"lowmemory", false}, Case{"terminate", true}}) {
        SCOPED_TRACE(c.event);
        // The script presses the tutorial's button, so each case needs a first start. A record
        // left by the case before would skip the tutorial.
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        int code = -1;
        const std::vector<json> d = Run(std::string("at 0.5 press buttonStart\n"
                                                    "at 1.6 press buttonTutorialStart\n"
                                                    "at 4.3 dump -\n"
                                                    "at 4.5 app ") +
                                            c.event + "\n" + "at 4.6 dump -\n",
                                        code);
        ASSERT_EQ(code, 0) << Stderr();
        if (c.ends) {
            // The event comes at 4.5, between the dumps at 4.3 and 4.6, so only the first one is
            // written.
            EXPECT_EQ(d.size(), 1u) << "nothing runs after the end";
            continue;
        }
        ASSERT_EQ(d.size(), 2u);
        // Checked so that the pause in the second dump can be put down to the event and not to
        // something earlier.
        EXPECT_EQ(d[0]["paused"], false);
        EXPECT_EQ(d[1]["paused"], true);
        EXPECT_TRUE(Has(d[1]["panels"], "pausePanel"));
    }
}
}  // namespace
