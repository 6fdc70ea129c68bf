// A landing in a real level: the piece joins the well, full rows among those
// it covers go bottom first, the rows above drop, the score, the rows label
// and the speed follow, a hint may show, and the round is saved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/render/Label.h"
#include "game/Informer.h"
#include "game/RemoveLinesState.h"
#include "game/SpeedChanger.h"
#include "localization/Translator.h"
#include "pieces/BlockArt.h"
#include "progress/GlobalModel.h"

namespace {
class RemovalRulesTest : public LevelTest {
protected:
    [[nodiscard]] BrixelState& State() const { return *Game().GetCurrentState(); }

    // The falling I stands up, goes to column 0 and is forced down.
    void DropIIntoColumnZero() {
        ASSERT_EQ(Game().ActivePiece()->Id(), I);
        State().OnRotatePressed();
        for (int i = 0; i < 6; ++i) State().MoveHorizontal(-1);
        ASSERT_EQ(Game().PiecePosition().x, -1.f) << "the standing I fills column 1 of its matrix";
        Game().OnFallButtonDown();
    }
    // Until the next piece falls; the seconds it took from now.
    float LandAndWaitForTheNextPiece() {
        const double from = engine.clock().time;
        EXPECT_TRUE(RunUntilState("RemoveLinesState", 5.f)) << StateId();
        EXPECT_TRUE(RunUntilState("RoundState", 3.f)) << StateId();
        return static_cast<float>(engine.clock().time - from);
    }
    [[nodiscard]] int Named(const std::string& name) const {
        int n = 0;
        const eng::Node& field = Game().node();
        for (std::size_t i = 0; i < field.ChildCount(); ++i)
            n += field.Child(i)->ActiveInHierarchy() && field.Child(i)->Name() == name;
        return n;
    }
    [[nodiscard]] RemoveLinesState& RemoveLines() const {
        return *dynamic_cast<RemoveLinesState*>(Game().Machine()->TargetsOf("FixateTetrominoState").front());
    }
};

// What rows removed by one piece show and save. The points and the speed
// step for every count are the round model's table (tests/game); these
// cases are the ones the level shows apart: one row speeds up, two are the
// least that count as the tutorial, four are the most flashes at once.
struct ScoreCase {
    int rows;
    int score;
    int speedAfter;  // from level 5
};

class ScoringTest : public RemovalRulesTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoringTest, RowsScoreMoveTheSpeedAndShowOnTheLabels) {
    const ScoreCase c = GetParam();
    Record().score = 1000;
    Record().linesRemoved = 10;
    Record().speedLevel = 5;
    GameField& game = StartLevel();
    ASSERT_EQ(StateId(), "TutorialState") << "the tutorial flag is not set yet";
    Seconds(0.6f);
    ASSERT_TRUE(Press("buttonTutorialStart"));
    PutNext(I);
    // The bottom rows full but for column 0, which the I will fill.
    for (int r = 19; r > 19 - c.rows; --r) FillRow(r, {0}, 2);
    ASSERT_TRUE(RunUntilState("RoundState"));
    DropIIntoColumnZero();
    ASSERT_TRUE(RunUntilState("RemoveLinesState", 5.f));
    EXPECT_EQ(Plays("fixate"), 4) << "one fixate sound per block";
    EXPECT_EQ(game.Round().RowsPending(), c.rows);
    EXPECT_EQ(Named("lineLight"), c.rows) << "each removed row flashes";
    EXPECT_EQ(Named("DestroyBlock"), c.rows * 10) << "each of its blocks spins away";
    EXPECT_EQ(game.Parts().linesText->text, "ROWS: " + std::to_string(10 + c.rows));
    EXPECT_EQ(Plays("remove"), 1);
    EXPECT_EQ(Record().tutorialShown, c.rows >= 2) << "two or more rows at once count as the tutorial";

    ASSERT_TRUE(RunUntilState("RoundState", 3.f));
    EXPECT_EQ(Record().score, 1000 + c.score);
    EXPECT_EQ(Record().linesRemoved, 10 + c.rows);
    EXPECT_EQ(Record().speedLevel, c.speedAfter);
    EXPECT_EQ(game.Round().RowsPending(), 0);
    EXPECT_NEAR(game.Speed()->CurrentSpeed(), game.Speed()->Speed(), 1e-6f)
        << "the next piece falls at the new level";
    EXPECT_NEAR(game.Speed()->Speed(), 0.5f - 0.047f * static_cast<float>(c.speedAfter), 1e-4f);
    Seconds(0.3f);
    EXPECT_EQ(game.Parts().scoreText->text, "SCORE: <mspace=32>" + std::to_string(1000 + c.score) + "</mspace>")
        << "counted up over 0.8 s";
    EXPECT_EQ(Named("lineLight"), 0);
    EXPECT_EQ(Named("DestroyBlock"), 0);
    for (int r = 0; r < 20; ++r)
        for (int col = 0; col < 10; ++col)
            if (r < 16 || col != 0) {
                EXPECT_EQ(game.Round().Well()(r, col), 0) << r << "," << col;
            }
}

INSTANTIATE_TEST_SUITE_P(Rows, ScoringTest,
                         ::testing::Values(ScoreCase{1, 100, 6}, ScoreCase{2, 300, 4}, ScoreCase{4, 700, 4}),
                         [](const auto& info) { return std::to_string(info.param.rows) + "Rows"; });

// Which rows go and where the rest fall is the round model's (tests/game);
// here the blocks follow it: those of the removed rows go with the flash,
// those above keep their cells for 0.3 s, then each moves to its new cell.
TEST_F(RemovalRulesTest, TheBlocksFollowTheWellThroughARemoval) {
    Record().tutorialShown = true;
    GameField& game = StartLevel();
    PutNext(I, 5);
    FillRow(19, {0}, 1);
    FillRow(18, {0, 5}, 2);
    FillRow(17, {0}, 3);
    FillCell(16, 3, 4);
    FillCell(12, 7, 6);  // well above the piece
    ASSERT_TRUE(RunUntilState("RoundState"));
    DropIIntoColumnZero();
    ASSERT_TRUE(RunUntilState("RemoveLinesState", 5.f));
    EXPECT_EQ(game.BlockAt(19, 3), nullptr) << "a removed row's blocks leave their cells at once";
    EXPECT_EQ(Named("DestroyBlock"), 20);
    Block* above = game.BlockAt(16, 3);
    ASSERT_NE(above, nullptr);
    Seconds(0.25f);
    EXPECT_EQ(game.BlockAt(16, 3), above) << "the rows above wait 0.3 s";
    Seconds(0.1f);
    EXPECT_EQ(game.BlockAt(18, 3), above) << "then drop by the two rows removed below";
    ASSERT_TRUE(RunUntilState("RoundState", 3.f));

    // Every block stands on its cell of the well, and only there.
    const IntMatrix& well = game.Round().Well();
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 10; ++c) {
            Block* block = game.BlockAt(r, c);
            if (well(r, c) == 0) {
                EXPECT_EQ(block, nullptr) << r << "," << c;
                continue;
            }
            ASSERT_NE(block, nullptr) << r << "," << c;
            EXPECT_EQ(block->type(), well(r, c));
            EXPECT_TRUE(block->node().ActiveInHierarchy());
            const eng::Vec2 at = game.CellPosition(static_cast<float>(c), static_cast<float>(r));
            EXPECT_NEAR(block->node().localPosition.x, at.x, 1e-4f);
            EXPECT_NEAR(block->node().localPosition.y, at.y, 1e-4f);
        }
    EXPECT_EQ(well(14, 7), 6) << "the block high above fell two rows";
    EXPECT_EQ(Record().linesRemoved, 2);
    EXPECT_EQ(Record().score, 300);
}

TEST_F(RemovalRulesTest, ALandingThatClearsNothingStillTakesItsTimeAndSaves) {
    GameField& game = Play(O);
    Tetromino& next = PutNext(L, 3);
    const int blockType = game.ActivePiece()->BlockType();
    game.OnFallButtonDown();
    ASSERT_TRUE(RunUntilState("FixateTetrominoState", 3.f));
    const double landed = engine.clock().time;
    ASSERT_TRUE(RunUntilState("RemoveLinesState", 2.f));
    EXPECT_NEAR(engine.clock().time - landed, BlockArt::GLOSS_FLASH_SECONDS + 0.1, 2.5 * kDt)
        << "the gloss flashes, then 0.1 s";
    const double removing = engine.clock().time;
    ASSERT_TRUE(RunUntilState("RoundState", 2.f));
    EXPECT_NEAR(engine.clock().time - removing, 0.6, 2.5 * kDt) << "0.3 s, the drop, 0.3 s";
    EXPECT_EQ(game.ActivePiece(), &next);

    // The snapshot: the well, the piece that landed, the one that was next.
    const IntMatrix* saved = GlobalModel::Instance().GetGameField();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*saved, game.Round().Well());
    EXPECT_EQ(game.Round().Well()(19, 4), blockType);
    EXPECT_EQ(Record().activeTetrominoData, (std::array<int, 2>{O, blockType}));
    EXPECT_EQ(Record().queueTetrominoData, (std::array<int, 2>{L, 3}));
    EXPECT_GT(Record().levelTime, 1.f);
    EXPECT_EQ(Record().score, 0);
    EXPECT_EQ(Record().linesRemoved, 0);

    // ... and on disk.
    SaveManager<VitrellBlocksSave>::Instance().Flush();
    SaveManager<VitrellBlocksSave> reader(dir.string());
    reader.LoadFromFile();
    EXPECT_EQ(reader.model.gameField, Record().gameField);
    EXPECT_EQ(reader.model.activeTetrominoData, Record().activeTetrominoData);
    EXPECT_FLOAT_EQ(reader.model.levelTime, Record().levelTime);
}

// Only the rows the piece covers are looked at (a round model rule); a full
// row elsewhere, which play cannot make, neither flashes nor loses a block.
TEST_F(RemovalRulesTest, AFullRowThePieceDoesNotCoverNeitherFlashesNorLosesItsBlocks) {
    Record().tutorialShown = true;
    GameField& game = StartLevel();
    PutNext(O);
    FillRow(19, {4, 5});
    FillRow(18, {4, 5});
    ASSERT_TRUE(RunUntilState("RoundState"));
    FillRow(10, {}, 7);
    for (int i = 0; i < 4; ++i) State().MoveHorizontal(1);
    game.OnFallButtonDown();
    ASSERT_TRUE(RunUntilState("RemoveLinesState", 5.f));
    EXPECT_EQ(Named("lineLight"), 0);
    EXPECT_EQ(Named("DestroyBlock"), 0);
    ASSERT_TRUE(RunUntilState("RoundState", 3.f));
    for (int c = 0; c < 10; ++c) {
        ASSERT_NE(game.BlockAt(10, c), nullptr) << c;
        EXPECT_TRUE(game.BlockAt(10, c)->node().ActiveInHierarchy()) << c;
    }
    EXPECT_EQ(Record().linesRemoved, 0);
    EXPECT_EQ(Plays("remove"), 0);
}

// Which hint a removal is owed is the round model's table (tests/game);
// here the level shows it: the build hint in yellow, the two-rows hint in
// green, a once hint at most once per visit, the speed-up hint every time.
struct HintCase {
    const char* name;
    int firstRow;  // the first non-empty row
    int maxLinesRemoved;
    int highscore;
    int level;
    int prevLevel;
    bool buildShown;  // HINT_BUILD_LINES shown earlier in this visit
    bool twoShown;
    const char* expected;  // the key shown, or "" for none
};

TEST_F(RemovalRulesTest, HintsShowInTheirColourAndOnceHintsOncePerVisit) {
    const HintCase cases[] = {
        {"stack in the upper half, no rows yet", 9, 0, 0, 0, 0, false, false, "TUTOR_BUILD_LINES"},
        {"build hint only once, and it wins", 5, 0, 0, 9, 8, true, false, ""},
        {"one below the top speed, low best", 15, 3, 1999, 9, 8, false, false, "TUTOR_TWO_LINES"},
        {"once per visit", 15, 3, 1999, 9, 8, false, true, ""},
        {"sped up to 6, again and again", 15, 3, 5000, 6, 5, false, true, "TUTOR_TWO_LINES"},
    };
    GameField& game = Play(T);
    Informer& informer = *game.Parts().informer;
    RemoveLinesState& state = RemoveLines();
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        informer.Reset();
        Record().maxLinesRemoved = c.maxLinesRemoved;
        Record().highscore = c.highscore;
        Record().speedLevel = c.level;
        state.prevSpeedLevel = c.prevLevel;
        state.severalLinesRemoved = false;
        state.hintsMap[Hints::HINT_BUILD_LINES].isShown = c.buildShown;
        state.hintsMap[Hints::HINT_TWO_LINES].isShown = c.twoShown;
        RoundModel& round = game.Round();
        round.ClearWell();
        if (c.firstRow < 20) round.SetCell(c.firstRow, 2, 1);
        round.BeginRemoval();

        state.TryShowHint();
        const std::string expected = c.expected;
        EXPECT_EQ(informer.IsShowing(), !expected.empty());
        if (expected.empty()) continue;
        const Translator& translator = *Translator::Instance();
        EXPECT_EQ(informer.textField->text, translator.Translate(expected));
        const bool build = expected == "TUTOR_BUILD_LINES";
        const eng::Color colour = build ? eng::Color{0.9607844f, 0.7960785f, 0.1529412f, 1.f}
                                        : eng::Color{0.4235294f, 0.8470589f, 0.227451f, 1.f};
        EXPECT_NEAR(informer.textField->color.r, colour.r, 1e-4f);
        EXPECT_NEAR(informer.textField->color.g, colour.g, 1e-4f);
    }
}

TEST_F(RemovalRulesTest, TheBuildHintShowsAfterALandingOncePerVisit) {
    Record().tutorialShown = true;
    GameField& game = StartLevel();
    PutNext(O);
    // A column of blocks up to row 8, in the upper half; no row ever removed.
    for (int r = 8; r < 20; ++r) FillCell(r, 0);
    ASSERT_TRUE(RunUntilState("RoundState"));
    game.OnFallButtonDown();
    LandAndWaitForTheNextPiece();
    ASSERT_TRUE(game.Parts().informer->IsShowing());
    EXPECT_EQ(game.Parts().informer->textField->text, "Fill rows of blocks!");
    // The message leaves after 2.5 s; the next landing does not bring it back.
    Seconds(2.7f);
    EXPECT_FALSE(game.Parts().informer->IsShowing());
    game.OnFallButtonDown();
    LandAndWaitForTheNextPiece();
    EXPECT_FALSE(game.Parts().informer->IsShowing());
}
}  // namespace

namespace {
std::size_t NodesBelow(const eng::Node& node) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) n += NodesBelow(*node.Child(i));
    return n;
}
}  // namespace

// Pieces, blocks, destroy effects and row flashes come from pools and from
// spares made with the level: once the first piece has landed, landings that
// clear four rows make no object at all, and the landed pieces do not pile up.
TEST_F(RemovalRulesTest, LandingsAndClearsMakeNoObjects) {
    Record().tutorialShown = true;
    StartLevel();
    const auto nodes = [this] {
        std::size_t n = 0;
        for (const auto& root : engine.Roots()) n += NodesBelow(*root);
        return n;
    };
    std::size_t before = 0;
    PutNext(I);
    ASSERT_TRUE(RunUntilState("RoundState"));
    for (int landing = 0; landing < 3; ++landing) {
        for (int r = 19; r > 15; --r) FillRow(r, {0}, 2);
        if (landing == 1) before = nodes();
        PutNext(I);  // the piece after this one
        DropIIntoColumnZero();
        LandAndWaitForTheNextPiece();
        ASSERT_EQ(Game().Round().RowsPending(), 0);
        EXPECT_EQ(Record().linesRemoved, 4 * (landing + 1));
    }
    EXPECT_EQ(nodes(), before);
    std::vector<Tetromino*> pieces;
    engine.FindComponents(pieces);
    EXPECT_LE(pieces.size(), 3u) << "the falling piece, the next one and one spare: landed pieces go back to the pool";
}
