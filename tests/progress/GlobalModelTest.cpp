/*
 * Tests the progress model against a real save file in a temporary folder and a fake game service.
 * A turn enters through IncrementAndSaveScoreData, which raises the counters in the save record,
 * saves it, and reports a new best and achievements to the service; SaveFieldData stores the state
 * of the round in the same record. The record lives in the SaveManager singleton, so tests can set
 * it directly and see the model follow. Memory and file are checked apart: Record() is the live
 * record, OnDisk() a new reading of the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "progress/ProgressServices.h"
#include "engine/core/Log.h"
#include "progress/GPGSIds.h"
#include "progress/GlobalModel.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scoring/Points.h"
#include "services/FakeGameServices.h"

namespace {

using Manager = SaveManager<VitrellBlocksSave>;
using Increments = std::vector<std::pair<std::string, int>>;

// Connects the model, the record and the fake service for one test. A player is signed in unless
// the test says otherwise.
class GlobalModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Clear();
        GooglePlayManager::SetServices(&services);
        services.authenticated = true;
    }
    // The manager was given a pointer to a member of this fixture, so it has to be withdrawn
    // before that member is destroyed.
    void TearDown() override { GooglePlayManager::SetServices(nullptr); }

    // A live reference, not a copy: writing through it changes what the model reads, without
    // saving and without reporting anything.
    [[nodiscard]] static VitrellBlocksSave& Record() { return Manager::Instance().model; }
    // The record as the next start would read it from the file.
    [[nodiscard]] VitrellBlocksSave OnDisk() const {
        // Flush comes first so that a save still waiting reaches the file. The reading is done by
        // a separate manager because loading into the shared one would overwrite the live record
        // that tests compare with.
        Manager::Instance().Flush();
        Manager reader(folder.Path());
        reader.LoadFromFile();
        return reader.model;
    }

    svc::FakeGameServices services;
    TempFolder folder;
    // Members are built in order of declaration and destroyed in reverse, so the folder exists
    // before its path is used here and outlives the services that write to it.
    ProgressServices progress{folder.Path()};
    GlobalModel& model = GlobalModel::Instance();
};

// The points table itself is tested with the round model, which owes them.
TEST_F(GlobalModelTest, TheRecordsScoreRowsByTheRoundsPointsRule) {
    for (int rows = 0; rows <= 4; ++rows) EXPECT_EQ(model.CalcScore(rows), PointsForRows(rows)) << rows << " rows";
}

TEST_F(GlobalModelTest, ATurnWithoutRowsStillSavesAndChangesNothing) {
    Record().score = 300;
    Record().highscore = 500;
    // A fixed clock makes the save visible: no counter moves in this turn, so the stored time of
    // 42 is the proof that the file was written.
    Manager::Instance().utcNow = [] { return std::int64_t{42}; };
    model.IncrementAndSaveScoreData(0, 0);
    Manager::Instance().utcNow = nullptr;
    EXPECT_EQ(model.GetScore(), 300);
    EXPECT_EQ(model.GetHighscore(), 500);
    EXPECT_EQ(model.GetLinesRemoved(), 0);
    EXPECT_EQ(OnDisk().saveTime, 42);
    EXPECT_TRUE(services.scores.empty());
}

TEST_F(GlobalModelTest, OnlyAStrictlyGreaterScoreIsANewBestAndIsReported) {
    Record().highscore = 1000;
    Record().score = 900;
    // 900 + 100 only equals the best of 1000, so nothing is reported. The next turn reaches 1100
    // and the one after it 1400, which gives the two reports expected below.
    model.IncrementAndSaveScoreData(100, 1);
    EXPECT_EQ(model.GetHighscore(), 1000);
    EXPECT_TRUE(services.scores.empty());
    model.IncrementAndSaveScoreData(100, 1);
    EXPECT_EQ(model.GetHighscore(), 1100);
    model.IncrementAndSaveScoreData(300, 2);
    EXPECT_EQ(model.GetHighscore(), 1400);
    const std::vector<std::pair<std::string, std::int64_t>> want = {{GPGSIds::leaderboard_vitrell_blocks, 1100},
                                                                     {GPGSIds::leaderboard_vitrell_blocks, 1400}};
    EXPECT_EQ(services.scores, want);
    EXPECT_EQ(OnDisk().highscore, 1400);
}

TEST_F(GlobalModelTest, MostRowsFollowsTheBestRound) {
    for (int i = 0; i < 12; ++i) model.IncrementAndSaveScoreData(100, 1);
    // The reset starts the row count again but leaves the maximum: the second round ends at 5 and
    // the first round's 12 stands.
    model.ResetRoundSaveData();
    for (int i = 0; i < 5; ++i) model.IncrementAndSaveScoreData(100, 1);
    EXPECT_EQ(model.GetLinesRemoved(), 5);
    EXPECT_EQ(model.GetMaxLinesRemoved(), 12);
}

TEST_F(GlobalModelTest, ANewBestWhileSignedOutIsMarkedForResend) {
    services.authenticated = false;
    // 700 beats the initial best of 0, but with nobody signed in the score cannot be sent. The
    // flag must also be in the file, or the resend would be forgotten when the app closes.
    model.IncrementAndSaveScoreData(700, 4);
    EXPECT_TRUE(services.scores.empty());
    EXPECT_TRUE(Record().resendScoreOnSignIn);
    EXPECT_TRUE(OnDisk().resendScoreOnSignIn);
    // Unlocks and increments go out whether or not anybody is signed in.
    EXPECT_EQ(services.increments.size(), 6u);
}

TEST_F(GlobalModelTest, EachNewBestUnlocksTheOneHighestTierReached) {
    struct Case {
        int best;
        const char* unlocked;  // nullptr: nothing
    };
    // Pairs such as 999 and 1000, or 4999 and 5000, sit on both sides of a threshold and show that
    // the threshold itself counts as reached. 100700 stays with the top tier.
    const std::vector<Case> cases = {
        {999, nullptr},
        {1000, GPGSIds::achievement_get_1k_score_points},
        {4999, GPGSIds::achievement_get_1k_score_points},
        {5000, GPGSIds::achievement_get_5k_score_points},
        {10000, GPGSIds::achievement_get_10k_score_points},
        {20000, GPGSIds::achievement_get_20k_score_points},
        {49999, GPGSIds::achievement_get_20k_score_points},
        {50000, GPGSIds::achievement_get_50k_score_points},
        {100000, GPGSIds::achievement_get_100k_score_points},
        {100700, GPGSIds::achievement_get_100k_score_points},
    };
    for (const Case& c : cases) {
        // The fake keeps adding to its list, so it is emptied to show what this one call sent.
        services.progress.clear();
        model.TryUnlockScoreAchievement(c.best);
        if (c.unlocked == nullptr) {
            EXPECT_TRUE(services.progress.empty()) << c.best;
        } else {
            // The whole list is compared, so 5000 must unlock the 5k tier alone and not the 1k
            // tier with it. 100.0 marks the achievement as complete.
            const std::vector<std::pair<std::string, double>> want = {{c.unlocked, 100.0}};
            EXPECT_EQ(services.progress, want) << c.best;
        }
    }
}

TEST_F(GlobalModelTest, MultiRowClearsAdvanceTheirSixAchievements) {
    // The index is the number of rows cleared at once. Zero, one and five rows advance nothing,
    // five being more than a piece can clear.
    const std::vector<std::vector<const char*>> byRows = {
        {},
        {},
        {GPGSIds::achievement_clear_2_lines_50_times, GPGSIds::achievement_clear_2_lines_100_times,
         GPGSIds::achievement_clear_2_lines_300_times, GPGSIds::achievement_clear_2_lines_500_times,
         GPGSIds::achievement_clear_2_lines_1000_times, GPGSIds::achievement_clear_2_lines_2000_times},
        {GPGSIds::achievement_clear_3_lines_10_times, GPGSIds::achievement_clear_3_lines_50_times,
         GPGSIds::achievement_clear_3_lines_150_times, GPGSIds::achievement_clear_3_lines_400_times,
         GPGSIds::achievement_clear_3_lines_800_times, GPGSIds::achievement_clear_3_lines_1000_times},
        {GPGSIds::achievement_clear_4_lines_10_times, GPGSIds::achievement_clear_4_lines_50_times,
         GPGSIds::achievement_clear_4_lines_150_times, GPGSIds::achievement_clear_4_lines_400_times,
         GPGSIds::achievement_clear_4_lines_800_times, GPGSIds::achievement_clear_4_lines_1000_times},
        {},
    };
    for (int rows = 0; rows < static_cast<int>(byRows.size()); ++rows) {
        services.increments.clear();
        model.TryUnlockClearLinesAchievement(rows);
        Increments want;
        // Every listed achievement moves on by one step, and the calls must come in the order of
        // the table, as the vectors are compared item by item.
        for (const char* id : byRows[static_cast<std::size_t>(rows)]) want.emplace_back(id, 1);
        EXPECT_EQ(services.increments, want) << rows << " rows";
    }
}

TEST_F(GlobalModelTest, SnapshotIsACopyOfTheFirstTwoElements) {
    IntMatrix well(20, 10);
    well(19, 3) = 5;
    // The first element is the kind and the second the block type. The 99 here, and the 98 and 97
    // below, are surplus and must not turn up in any getter.
    const int active[] = {2, 6, 99};
    const int queue[] = {4, 1, 98, 97};
    model.SaveFieldData(well, active, queue, 75.2f);
    // The caller's matrix changes after the save; reading 5 afterwards shows that the model holds
    // its own copy.
    well(19, 3) = 0;
    ASSERT_NE(model.GetGameField(), nullptr);
    EXPECT_EQ((*model.GetGameField())(19, 3), 5);
    EXPECT_EQ(model.GetActiveId(), 2);
    EXPECT_EQ(model.GetActiveBlockType(), 6);
    EXPECT_EQ(model.GetQueueId(), 4);
    EXPECT_EQ(model.GetQueueBlockType(), 1);
    EXPECT_FLOAT_EQ(model.GetLevelTime(), 75.2f);
    EXPECT_EQ(OnDisk(), Record());
}

// Memory made ahead for the saves changes nothing saved: each snapshot is a
// copy of its own well, through a reset and with the room used up.
TEST_F(GlobalModelTest, RoomMadeAheadForSavesKeepsEverySnapshotAsWithout) {
    model.ReserveSaveRoom(200);
    IntMatrix first(20, 10), second(20, 10);
    first(0, 0) = 1;
    second(19, 9) = 7;
    const int piece[] = {3, 3};
    for (const IntMatrix* well : {&first, &second, &first}) {
        // On the first pass there is no snapshot yet, so nothing is reset. The second pass saves
        // over an existing snapshot, and the third resets first and then saves into an empty
        // place, so both ways are covered.
        if (well == &first && model.GetGameField()) model.ResetRoundSaveData();
        model.SaveFieldData(*well, piece, piece, 12.f);
        ASSERT_NE(model.GetGameField(), nullptr);
        EXPECT_EQ(*model.GetGameField(), *well);
        EXPECT_EQ(OnDisk(), Record());
    }
    first(0, 0) = 2;
    EXPECT_EQ((*model.GetGameField())(0, 0), 1) << "a copy, not the caller's well";
}

TEST_F(GlobalModelTest, RoundResetKeepsTheLastingValues) {
    IntMatrix well(20, 10);
    const int piece[] = {3, 3};
    model.SaveFieldData(well, piece, piece, 30.f);
    model.IncrementAndSaveScoreData(700, 4);
    model.SetLanguageId(5);
    model.MarkTutorialShown();
    // These three are set directly in the record, so that each holds something other than its
    // reset value before the reset.
    Record().speedLevel = 6;
    Record().soundState = 2;
    Record().resendScoreOnSignIn = true;
    model.ResetRoundSaveData();
    EXPECT_EQ(model.GetGameField(), nullptr);
    EXPECT_EQ(model.GetLevelTime(), 0.f);
    EXPECT_EQ(model.GetScore(), 0);
    EXPECT_EQ(model.GetLinesRemoved(), 0);
    // The speed level belongs to the round and goes back to 0, unlike the sound state and the
    // resend flag checked below.
    EXPECT_EQ(Record().speedLevel, 0);
    // All four were saved as 3, so a single one left over would make the sum 3.
    EXPECT_EQ(model.GetActiveId() + model.GetActiveBlockType() + model.GetQueueId() + model.GetQueueBlockType(), 0);
    EXPECT_EQ(model.GetHighscore(), 700);
    EXPECT_EQ(model.GetMaxLinesRemoved(), 4);
    EXPECT_EQ(model.GetLanguageId(), 5);
    EXPECT_TRUE(model.IsTutorialShown());
    EXPECT_EQ(Record().soundState, 2);
    EXPECT_TRUE(Record().resendScoreOnSignIn);
    EXPECT_EQ(OnDisk(), Record());
}

TEST_F(GlobalModelTest, FullResetErasesEverything) {
    model.SetLanguageId(5);
    model.MarkTutorialShown();
    model.IncrementAndSaveScoreData(700, 4);
    // Goes further than the round reset: language, tutorial mark and best score are lost too, and
    // the file is brought into line as well.
    model.ResetAllSaveData();
    EXPECT_EQ(model.GetLanguageId(), -1);
    EXPECT_FALSE(model.IsTutorialShown());
    EXPECT_EQ(model.GetHighscore(), 0);
    EXPECT_EQ(OnDisk(), Record());
}

TEST_F(GlobalModelTest, LevelTimeReadsAsMinutesAndSeconds) {
    // Fractions are cut off, not rounded: 59.9 stays 00:59 and 75.2 is one minute and 15 seconds.
    // Minutes do not turn into hours, so 6005 = 100 * 60 + 5 gives three digits.
    const std::vector<std::pair<float, const char*>> cases = {
        {0.f, "00:00"}, {75.2f, "01:15"}, {59.9f, "00:59"}, {6005.f, "100:05"}, {600.f, "10:00"}};
    for (const auto& [seconds, text] : cases) {
        Record().levelTime = seconds;
        EXPECT_EQ(model.GetLevelTimeParsed(), text) << seconds;
    }
}

TEST_F(GlobalModelTest, FollowsTheRecordThatALoadPutsInPlace) {
    Record().highscore = 10;
    VitrellBlocksSave other;
    other.highscore = 77;
    const SerializedRecord s = VitrellBlocksSaveFormat{}.Serialize(other);
    // Just the first length bytes are written, as the buffer may be larger than the record in it.
    WriteBytes(folder.File("VitrellBlocksSave.dat"), {s.buffer.begin(), s.buffer.begin() + static_cast<long>(s.length)});
    Manager::Instance().LoadFromFile();
    // A model that had kept its own copy of the old record would still answer 10 here.
    EXPECT_EQ(model.GetHighscore(), 77);
}

// Near the top of the record's Int32 fields the counters stay there instead
// of wrapping round: the round must still load at the next start.
TEST_F(GlobalModelTest, CountersHoldAtTheTopOfTheirFieldAndTheRecordStillLoads) {
    Record().score = INT32_MAX - 50;
    Record().highscore = INT32_MAX - 50;
    // One below the top plus four rows would pass it by three, and a wrapped Int32 would turn
    // negative. The counter stops at the top instead.
    Record().linesRemoved = INT32_MAX - 1;
    model.IncrementAndSaveScoreData(model.CalcScore(4), 4);
    EXPECT_EQ(model.GetScore(), INT32_MAX);
    EXPECT_EQ(model.GetHighscore(), INT32_MAX);
    EXPECT_EQ(model.GetLinesRemoved(), INT32_MAX);
    EXPECT_EQ(model.GetMaxLinesRemoved(), INT32_MAX);
    const VitrellBlocksSave stored = OnDisk();
    EXPECT_EQ(stored.score, INT32_MAX);
    EXPECT_EQ(stored.highscore, INT32_MAX);
    EXPECT_EQ(GlobalModel::AddToCounter(INT32_MAX, 700), INT32_MAX);
    EXPECT_EQ(GlobalModel::AddToCounter(5, 700), 705);
}

}  // namespace
