// The background effects in the running app, read through the "ambient" key
// of its dump (the rectangle stream and the clouds) and its screenshots (the
// pause card).
#include <algorithm>

#include "LevelRun.h"
#include "PngRead.h"

namespace {
using nlohmann::json;

// The pixels of a screenshot inside a rectangle of the logical screen (top
// left origin), as RGBA words; empty when the file cannot be read.
std::vector<std::uint32_t> Pixels(const std::filesystem::path& png, int left, int top, int width, int height) {
    std::vector<std::uint32_t> out;
    const PngPicture image = ReadPng(png.string());
    if (image.rgba.empty()) return out;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) out.push_back(image.At(x, y));
    return out;
}

std::vector<double> SortedXs(const json& clouds) {
    std::vector<double> xs = clouds["x"].get<std::vector<double>>();
    std::sort(xs.begin(), xs.end());
    return xs;
}

TEST_F(LevelRunTest, TheStreamIsFullFromTheStartAndStandsStillWhilePaused) {
    VitrellBlocksSave record;
    record.tutorialShown = true;
    WriteRecord(record);
    int code = -1;
    const std::vector<json> d = Run(
        "at 0.5 press buttonStart\nat 1.0 dump -\nat 3.5 dump -\nat 3.6 key press P\nat 4.0 dump -\nat 5.0 dump -\n",
        code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 4u);
    ASSERT_EQ(d[0]["scene"], "Level");
    const json& start = d[0]["ambient"]["flyingRects"];
    ASSERT_TRUE(start.is_object());
    const int made = start["active"].get<int>() + start["pooled"].get<int>();
    EXPECT_GE(made, 134) << "the prewarm fills the lanes";
    EXPECT_LE(made, 136);
    EXPECT_GE(start["minX"].get<double>(), 0.0);
    EXPECT_LE(start["maxX"].get<double>(), 10.0);
    EXPECT_EQ(start["speedMultiplier"], 1.0);
    EXPECT_GE(d[0]["ambient"]["clouds"]["active"].get<int>(), 2) << "clouds drift behind the well";

    const json& later = d[1]["ambient"]["flyingRects"];
    EXPECT_NE(later["alphaSum"], start["alphaSum"]) << "the rectangles twinkle";
    EXPECT_NE(later["minX"], start["minX"]) << "and move";
    EXPECT_NE(d[1]["ambient"]["clouds"], d[0]["ambient"]["clouds"]) << "the clouds drift";

    ASSERT_EQ(d[2]["timeScale"], 0.0);
    EXPECT_EQ(d[3]["timeScale"], 0.0);
    EXPECT_GT(d[3]["realTime"].get<double>(), d[2]["realTime"].get<double>() + 0.9);
    EXPECT_EQ(d[3]["ambient"], d[2]["ambient"]) << "a second of pause moves no rectangle, twinkle or cloud";
}

TEST_F(LevelRunTest, ARoundRestoredAtTheTopLevelRunsTheStreamAtDoubleSpeed) {
    VitrellBlocksSave record;
    record.tutorialShown = true;
    IntMatrix well(20, 10);
    well(19, 0) = 3;
    record.gameField = well;
    record.levelTime = 30.f;
    record.speedLevel = 10;
    record.activeTetrominoData = {1, 2};
    record.queueTetrominoData = {4, 5};
    WriteRecord(record);
    int code = -1;
    const std::vector<json> d = Run("at 0.5 press buttonStart\nat 1.5 dump -\nat 40 dump -\n", code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["speedLevel"], 10);
    EXPECT_NEAR(d[0]["ambient"]["flyingRects"]["speedMultiplier"].get<double>(), 2.0, 1e-6);
    // Well past the time a rectangle needs to cross at this speed (about
    // 33 s): the old ones have been retired and their objects reused.
    const json& settled = d[1]["ambient"]["flyingRects"];
    EXPECT_GT(settled["pooled"].get<int>() + settled["active"].get<int>(), 125);
    EXPECT_LE(settled["pooled"].get<int>() + settled["active"].get<int>(), 136);
}

// The same pause card over an empty well and over a tall stack: where the
// card has neither text nor buttons it looks the same, so nothing behind it
// shows through.
TEST_F(LevelRunTest, ThePauseCardHidesTheStackBehindIt) {
    std::vector<std::vector<std::uint32_t>> shots;
    for (const int stackTop : {20, 4}) {
        VitrellBlocksSave record;
        record.tutorialShown = true;
        IntMatrix well(20, 10);
        for (int row = stackTop; row < 20; ++row)
            for (int col = 0; col < 9; ++col) well(row, col) = 1 + (row + col) % 7;
        record.gameField = well;
        record.levelTime = 30.f;
        record.activeTetrominoData = {1, 2};
        record.queueTetrominoData = {4, 5};
        WriteRecord(record);
        const std::filesystem::path shot = dir / ("pause" + std::to_string(stackTop) + ".png");
        int code = -1;
        Run("at 0.5 press buttonStart\nat 1.5 key press P\nat 2.5 screenshot " + shot.string() + "\n", code);
        ASSERT_EQ(code, 0) << Stderr();
        // Below the statistics and below the buttons, across the card.
        std::vector<std::uint32_t> card = Pixels(shot, 120, 1110, 840, 70);
        const std::vector<std::uint32_t> low = Pixels(shot, 120, 1400, 840, 70);
        ASSERT_FALSE(card.empty());
        card.insert(card.end(), low.begin(), low.end());
        shots.push_back(std::move(card));
    }
    EXPECT_EQ(shots[0], shots[1]);
}

TEST_F(LevelRunTest, MenuCloudsDriftLeftwards) {
    int code = -1;
    const std::vector<json> d = Run("at 1.0 dump -\nat 2.0 dump -\n", code);
    ASSERT_EQ(code, 0) << Stderr();
    ASSERT_EQ(d.size(), 2u);
    ASSERT_EQ(d[0]["scene"], "MainMenu");
    const json& clouds = d[0]["ambient"]["clouds"];
    ASSERT_TRUE(clouds.is_object());
    EXPECT_GE(clouds["active"].get<int>(), 2);
    const std::vector<double> before = SortedXs(clouds), after = SortedXs(d[1]["ambient"]["clouds"]);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_LT(after[i], before[i] - 0.1) << "a cloud moves left by its speed each second";
        EXPECT_GT(after[i], before[i] - 0.4);
    }
}

}  // namespace
