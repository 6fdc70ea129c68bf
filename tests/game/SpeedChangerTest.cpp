/*
 * Checks how the speed level in the shared save record becomes a fall interval, a row of shown
 * segments and a multiplier for the background effect. Tests put a level into the record with
 * StoreLevel, build a changer with Make and report removed rows through UpdateSpeedLevel. The
 * helpers then read the result from the nodes or from the file on disk. The record is reached
 * through Manager::Instance(), so the tests set the level they depend on themselves. A new level
 * reaches the fall interval with the next SetSpeedForced call.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "fx/FlyingRects.h"
#include "game/SpeedChanger.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "app/AppContext.h"
#include "progress/TempFolder.h"
#include "progress/VitrellBlocksSave.h"

namespace {

using Manager = SaveManager<VitrellBlocksSave>;

class SpeedChangerTest : public ::testing::Test {
protected:
    void SetUp() override {
    }

    // A changer with `segments` segments and the background effect, past its first frame.
    SpeedChanger* Make(int segments, bool withFlyingRects = true) {
        eng::Node* node = engine.CreateNode("SpeedChanger");
        auto* changer = node->AddComponent<SpeedChanger>();
        for (int i = 0; i < segments; ++i)
            changer->speedSegments.push_back(engine.CreateNode("segment" + std::to_string(i), node));
        // `rects` points to the effect of the latest call. Without the effect it is left as it
        // was, so such a test must not read it.
        if (withFlyingRects) {
            rects = engine.CreateNode("FlyingRects")->AddComponent<FlyingRects>();
            changer->flyingRects = rects;
        }
        // The first frame puts the saved level on the segments and the effect, so both are
        // attached before it. A test of the display has to call StoreLevel before Make.
        engine.Step(1.f / 60.f);
        return changer;
    }
    static std::vector<bool> Shown(const SpeedChanger& changer) {
        std::vector<bool> shown;
        for (const eng::Ref<eng::Node>& segment : changer.speedSegments) shown.push_back(segment->ActiveSelf());
        return shown;
    }
    // A level above the number of segments simply shows them all: 3 of 12 gives three true and
    // nine false, and 3 of 0 gives an empty list.
    static std::vector<bool> FirstShown(int shown, int of) {
        std::vector<bool> v(static_cast<std::size_t>(of), false);
        for (int i = 0; i < shown && i < of; ++i) v[static_cast<std::size_t>(i)] = true;
        return v;
    }
    [[nodiscard]] bool Written() const {
        // Flushing first lets a save that is still pending reach the disk before the file is
        // looked for.
        Manager::Instance().Flush();
        return std::filesystem::exists(Manager::Instance().filePath);
    }
    [[nodiscard]] int LevelOnDisk() const {
        Manager::Instance().Flush();
        // A second manager on the same folder loads the file, so the level returned is the one on
        // disk and not the one in the shared record.
        Manager reader(folder.Path());
        reader.LoadFromFile();
        return reader.model.speedLevel;
    }
    static void StoreLevel(int level) { Manager::Instance().model.speedLevel = level; }

    // The order of these members matters: the context is built from the engine and the folder, and
    // as members are destroyed in reverse, both outlive it.
    TempFolder folder;
    eng::Engine engine{vbtest::Fonts()};
    AppContext context{engine, folder.Path()};
    FlyingRects* rects = nullptr;
};

TEST_F(SpeedChangerTest, FallIntervalPerLevel) {
    // Each level takes 0.047 s off the 0.5 s of level 0: level 5 gives 0.5 - 0.235 = 0.265, and
    // level 10 gives 0.03, the same as a forced fall.
    const float seconds[] = {0.5f, 0.453f, 0.406f, 0.359f, 0.312f, 0.265f, 0.218f, 0.171f, 0.124f, 0.077f, 0.03f};
    SpeedChanger* changer = Make(10);
    for (int level = 0; level <= 10; ++level) {
        StoreLevel(level);
        // The changer takes up the stored level in this call, so it has to follow StoreLevel.
        changer->SetSpeedForced(false);
        EXPECT_NEAR(changer->CurrentSpeed(), seconds[level], 1e-5f) << "level " << level;
        EXPECT_FALSE(changer->IsSpeedForced());
        changer->SetSpeedForced(true);
        EXPECT_FLOAT_EQ(changer->CurrentSpeed(), 0.03f) << "forced at level " << level;
        EXPECT_TRUE(changer->IsSpeedForced());
    }
}

TEST_F(SpeedChangerTest, AStoredLevelBeyondTheRangeFallsAtTheNearestEnd) {
    SpeedChanger* changer = Make(10);
    StoreLevel(25);
    EXPECT_NEAR(changer->Speed(), 0.03f, 1e-6f);
    // One more row keeps it at the top level.
    changer->UpdateSpeedLevel(1);
    EXPECT_EQ(changer->SpeedLevel(), 10);
}

// `written` tells whether a save file must appear, which is not the same as a changed level: at
// either end of the range the level stays and is still saved.
struct LevelCase {
    int start;
    int linesRemoved;
    int expected;
    bool written;
};

TEST_F(SpeedChangerTest, RowsRemovedMoveTheLevelShowItAndStoreIt) {
    const LevelCase cases[] = {
        {5, 1, 6, true},    // one row speeds up
        {5, 2, 4, true},    // two to four rows slow down
        {5, 3, 4, true},
        {5, 4, 4, true},
        {10, 1, 10, true},  // already at the top: unchanged, still written
        {0, 4, 0, true},    // already at the bottom: unchanged, still written
        {3, 0, 3, false},   // nothing removed: nothing changes, nothing is written
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + ", rows " + std::to_string(c.linesRemoved));
        Manager::Instance().UseFolder(folder.Path());  // a fresh record; earlier saves finished
        // With the old file gone, Written can only find one made by this case.
        std::filesystem::remove(Manager::Instance().filePath);
        StoreLevel(c.start);
        SpeedChanger* changer = Make(10);
        ASSERT_EQ(Shown(*changer), FirstShown(c.start, 10));

        changer->UpdateSpeedLevel(c.linesRemoved);

        EXPECT_EQ(changer->SpeedLevel(), c.expected);
        EXPECT_EQ(Shown(*changer), FirstShown(c.expected, 10));
        // The effect gains a tenth per level, so level 6 gives 1.6.
        EXPECT_NEAR(rects->speedMultiplier, 1.f + 0.1f * static_cast<float>(c.expected), 1e-5f);
        EXPECT_EQ(Written(), c.written);
        if (c.written) {
            EXPECT_EQ(LevelOnDisk(), c.expected);
        }
        // The changer and its effect are removed, and a frame is run, before the next case builds
        // its own pair.
        changer->node().Destroy();
        rects->node().Destroy();
        engine.Step(1.f / 60.f);
    }
}

TEST_F(SpeedChangerTest, TheNewLevelReachesTheFallWithTheNextPiece) {
    StoreLevel(5);
    SpeedChanger* changer = Make(10);
    changer->SetSpeedForced(false);
    // Two rows lower the level from 5 to 4, and the interval for 4 is 0.5 - 4 * 0.047 = 0.312 s.
    changer->UpdateSpeedLevel(2);
    EXPECT_NEAR(changer->CurrentSpeed(), 0.265f, 1e-5f);  // the falling piece keeps its speed
    changer->SetSpeedForced(false);                       // the next piece
    EXPECT_NEAR(changer->CurrentSpeed(), 0.312f, 1e-5f);
    EXPECT_NEAR(rects->speedMultiplier, 1.4f, 1e-5f);
}

TEST_F(SpeedChangerTest, TheFirstFrameShowsTheSavedLevelWhateverTheSegmentCount) {
    // The counts lie below, at and above the saved level of 3, so the row is empty, fully shown or
    // partly shown while the multiplier stays at 1.3.
    for (int segments : {0, 3, 5, 12}) {
        StoreLevel(3);
        SpeedChanger* changer = Make(segments);
        EXPECT_EQ(Shown(*changer), FirstShown(3, segments)) << segments << " segments";
        EXPECT_NEAR(rects->speedMultiplier, 1.3f, 1e-5f);
    }
}

TEST_F(SpeedChangerTest, WorksWithoutTheBackgroundEffect) {
    StoreLevel(2);
    SpeedChanger* changer = Make(10, false);
    changer->UpdateSpeedLevel(1);
    EXPECT_EQ(Shown(*changer), FirstShown(3, 10));
    EXPECT_EQ(LevelOnDisk(), 3);
}

}  // namespace
