/*
 * Checks when coroutines started on a node run, wait and stop, by stepping frames and reading what
 * each body has recorded. A body runs up to its first co_await within StartRoutine, and the
 * engine's frames resume it after that. The bodies write through references to test locals, which
 * must stay alive while frames are stepped.
 */
#include <vector>

#include "EngineFixture.h"

namespace {
using eng::Routine;

Routine Steps(std::vector<int>& out, float wait, bool realTime) {
    out.push_back(1);
    if (realTime) co_await eng::WaitRealSeconds{wait};
    else co_await eng::WaitSeconds{wait};
    out.push_back(2);
}

Routine Forever(int& count) {
    for (;;) {
        ++count;
        co_await eng::NextFrame{};
    }
}

class RoutineTest : public EngineTest {};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndTheRestAfterTheWait) {
    std::vector<int> out;
    eng::Node* n = engine.CreateNode("owner");
    n->StartRoutine(Steps(out, 0.1f, false));
    EXPECT_EQ(out, std::vector<int>{1});
    // Five frames must fall short of the 0.1 s wait and the sixth complete it, so the counts
    // depend on the fixture's frame length.
    Frames(5);
    EXPECT_EQ(out, std::vector<int>{1});
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtScaleZeroWhileRealTimeWaitsRun) {
    std::vector<int> game, real;
    eng::Node* n = engine.CreateNode("owner");
    n->StartRoutine(Steps(game, 0.5f, false));
    n->StartRoutine(Steps(real, 0.5f, true));
    engine.SetTimeScale(0.f);
    Seconds(1.f);
    EXPECT_EQ(game, std::vector<int>{1});
    EXPECT_EQ(real, (std::vector<int>{1, 2}));
    engine.SetTimeScale(1.f);
    // The frozen second counted for nothing: the full 0.5 s is still to wait.
    Seconds(0.55f);
    EXPECT_EQ(game, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, StopOneStopAllAndInactiveOwner) {
    int a = 0, b = 0, c = 0;
    eng::Node* n = engine.CreateNode("owner");
    eng::Node* m = engine.CreateNode("other");
    const eng::RoutineHandle ha = n->StartRoutine(Forever(a));
    n->StartRoutine(Forever(b));
    m->StartRoutine(Forever(c));
    Frames(2);
    n->StopRoutine(ha);
    Frames(2);
    // One count at the start plus one per frame: two frames give a 3, four give b 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    n->StopAllRoutines();
    m->SetActive(false);
    Frames(3);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 5);
    m->SetActive(true);
    Frames(2);
    EXPECT_EQ(c, 5) << "a stopped routine never runs again";
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

Routine StopsItself(eng::Node& owner, int& after) {
    co_await eng::NextFrame{};
    // The body runs on to its next co_await after this call, so its coroutine frame must outlive
    // the stop.
    owner.StopAllRoutines();
    owner.Destroy();
    co_await eng::NextFrame{};
    ++after;
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndDestroyItsOwner) {
    int after = 0;
    eng::Node* n = engine.CreateNode("owner");
    const eng::NodeId id = n->Id();
    n->StartRoutine(StopsItself(*n, after));
    Frames(4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.Find(id), nullptr);
}
}  // namespace
