/*
 * Runs tweens through real engine frames and checks the values they write, their timing, their
 * callbacks and how they end. A test starts tweens with the static Tween functions, lets the
 * fixture's engine advance with Frames or Seconds, then reads the node or component, or the
 * counters that callbacks changed. Callbacks capture locals of the test by reference, so those
 * locals have to outlive the frames that are run. The replaced global operator new feeds a pair of
 * atomics, and the last test switches the counting on around bare calls of the tween pass.
 */
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TintComponent.h"
#include "engine/anim/Tween.h"

// Counts heap allocations while a test asks for it, to prove the tween pass
// allocates nothing once the pool has grown.
namespace {
// Both atomics are constant-initialised, so an operator new that runs during another object's
// static initialisation already finds them ready.
std::atomic<bool> gCountAllocations{false};
std::atomic<long> gAllocations{0};
}  // namespace

// The replacements pair malloc with free; GCC cannot see that through inlined
// standard allocations and would warn about a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough because nothing but the number matters. Code in here must not
    // allocate with new itself, or it would call itself without end.
    if (gCountAllocations.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, while operator new has to give a distinct non-null pointer even
    // for size zero, so one byte is asked for instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Memory from the malloc above has to go back through free. The default array forms of new and
// delete forward to these single-object ones, so arrays are counted too.
void operator delete(void* p) noexcept { std::free(p); }
// Compilers with sized deallocation call this overload, so it has to be replaced together with the
// unsized one.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
using eng::Ease;
using eng::Node;
using eng::Tween;
using eng::Vec2;

class TweenTest : public EngineTest {
protected:
    // Sets the field directly, so the colour is in place before a tween can read it as its start.
    TintComponent* AddTint(Node* node, eng::Color color = eng::Color::White) {
        auto* tint = node->AddComponent<TintComponent>();
        tint->color = color;
        return tint;
    }
};

// Every kind of node tween: nothing moves at creation; half-way is half-way
// with a linear ease; the end value is exact and the tween is over.
TEST_F(TweenTest, EachNodeTweenMovesItsPropertyFromCreationToTheExactEnd) {
    // One tween kind: start creates it, read fetches the property it moves, half and end are what
    // read gives after 15 and 30 frames. Scalars are packed into a Vec2 so that one loop can
    // compare them all.
    struct Case {
        std::string name;
        std::function<Tween(Node*)> start;
        std::function<Vec2(Node*)> read;
        Vec2 half;
        Vec2 end;
    };
    // Half-way values follow from the start state. Move begins at the parent's world position (10,
    // 20), so half-way to (11, 22) is (10.5, 21). Scale begins at (1, 1), so half-way to (0, 3) is
    // (0.5, 2). LocalMoveY leaves x at 0.
    const std::vector<Case> cases = {
        {"Move", [](Node* n) { return Tween::Move(n, {11.f, 22.f}, 0.5f); },
         [](Node* n) { return n->WorldPosition(); }, {10.5f, 21.f}, {11.f, 22.f}},
        {"LocalMove", [](Node* n) { return Tween::LocalMove(n, {1.f, 2.f}, 0.5f); },
         [](Node* n) { return n->localPosition; }, {0.5f, 1.f}, {1.f, 2.f}},
        {"LocalMoveY", [](Node* n) { return Tween::LocalMoveY(n, 4.f, 0.5f); },
         [](Node* n) { return n->localPosition; }, {0.f, 2.f}, {0.f, 4.f}},
        {"RotateZ", [](Node* n) { return Tween::RotateZ(n, -90.f, 0.5f); },
         [](Node* n) { return Vec2{n->localRotation, 0.f}; }, {-45.f, 0.f}, {-90.f, 0.f}},
        {"Scale", [](Node* n) { return Tween::Scale(n, {0.f, 3.f}, 0.5f); },
         [](Node* n) { return n->localScale; }, {0.5f, 2.f}, {0.f, 3.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = engine.CreateNode("parent");
        parent->localPosition = {10.f, 20.f};  // Move works in world space
        Node* n = engine.CreateNode("n", parent);
        const Vec2 before = c.read(n);
        Tween t = c.start(n);
        EXPECT_EQ(c.read(n), before) << "the first step waits for the tween pass";
        EXPECT_TRUE(Tween::IsTweening(n));
        // 15 frames are 0.25 s, half of each case's 0.5 s.
        Frames(15);
        EXPECT_NEAR(c.read(n).x, c.half.x, 1e-4f);
        EXPECT_NEAR(c.read(n).y, c.half.y, 1e-4f);
        Frames(15);
        // Compared exactly, unlike the half-way point: the last step has to land on the target
        // itself, with no rounding left over from interpolation.
        EXPECT_EQ(c.read(n), c.end);
        // The handle outlives its tween and can still be asked.
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(Tween::IsTweening(n));
    }
}

TEST_F(TweenTest, ColourAndAlphaDriveAComponentAndAlphaKeepsTheColour) {
    Node* n = engine.CreateNode("sprite");
    TintComponent* tint = AddTint(n, {1.f, 0.f, 0.f, 1.f});
    Tween::Color(tint, {0.f, 1.f, 0.f, 0.f}, 0.5f);
    Frames(15);
    // From red, opaque, to green, clear: red goes 1 to 0 and alpha 1 to 0, so both are 0.5 after
    // half the time.
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(tint->color, (eng::Color{0.f, 1.f, 0.f, 0.f}));

    // Resolved from the node; the colour changed meanwhile by someone else stays.
    Tween::Alpha(n, 1.f, 0.5f).SetEase(Ease::InQuad);
    Frames(15);
    // The alpha tween has to take the other channels from the component at each step. Had it
    // stored the whole colour at its start, blue would be written back to 0.
    tint->color.b = 1.f;
    Frames(15);
    EXPECT_EQ(tint->color, (eng::Color{0.f, 1.f, 1.f, 1.f}));
}

TEST_F(TweenTest, WithADelayTheStartValueIsReadWhenTheDelayEnds) {
    Node* n = engine.CreateNode("n");
    bool done = false;
    // Timeline: the delay ends at 0.5 s, the tween is half-way at 0.75 s and over at 1 s. With the
    // start read as 4 when the delay ends, the half-way value is 4 + (10 - 4) / 2 = 7; a start
    // read at creation would give 5.
    Tween::LocalMoveY(n, 10.f, 0.5f).SetDelay(0.5f).OnComplete([&] { done = true; });
    Seconds(0.25f);
    EXPECT_EQ(n->localPosition.y, 0.f);
    n->localPosition.y = 4.f;  // moved by someone else while the tween waits
    Seconds(0.25f);
    EXPECT_NEAR(n->localPosition.y, 4.f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(n->localPosition.y, 7.f, 1e-3f);
    EXPECT_FALSE(done);
    Seconds(0.25f);
    EXPECT_EQ(n->localPosition.y, 10.f);
    EXPECT_TRUE(done) << "delay and duration add up to the end, to the frame";
}

TEST_F(TweenTest, FromStartsThereAtOnceEvenWhileDelayed) {
    Node* n = engine.CreateNode("n");
    // A scale that differs from both ends of the tween shows which start is used: half-way from 5
    // to 1 would be 3, half-way from 0 to 1 is 0.5.
    n->localScale = {5.f, 5.f};
    Tween::Scale(n, {1.f, 1.f}, 0.2f).SetDelay(0.1f).From(Vec2{0.f, 0.f});
    EXPECT_EQ(n->localScale, (Vec2{0.f, 0.f}));
    // 0.1 s of this is the delay, the other 0.1 s is half of the 0.2 s duration.
    Seconds(0.2f);
    EXPECT_NEAR(n->localScale.x, 0.5f, 1e-3f);
    // LocalMoveY drives a single number, so a two-component start value is refused with an
    // exception.
    EXPECT_THROW(Tween::LocalMoveY(n, 1.f, 1.f).From(Vec2{1.f, 1.f}), std::logic_error);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroWhileGameTimeTweensStandStill) {
    Node* game = engine.CreateNode("game");
    Node* real = engine.CreateNode("real");
    bool gameDone = false, realDone = false;
    Tween::LocalMoveY(game, 1.f, 0.5f).OnComplete([&] { gameDone = true; });
    Tween::LocalMoveY(real, 1.f, 0.5f).SetIgnoreTimeScale(true).OnComplete([&] { realDone = true; });
    // Set before the first frame, so the game-time tween has made no progress when the scale
    // changes again below.
    engine.SetTimeScale(0.f);
    Seconds(0.25f);
    EXPECT_EQ(game->localPosition.y, 0.f);
    EXPECT_NEAR(real->localPosition.y, 0.5f, 1e-4f);
    Seconds(0.75f);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(game->localPosition.y, 0.f);
    engine.SetTimeScale(2.f);
    // At scale 2, 0.25 s of real time is 0.5 s of game time, exactly the duration that was still
    // to run.
    Seconds(0.25f);
    EXPECT_TRUE(gameDone) << "game time runs at the time scale";
}

TEST_F(TweenTest, KillByTargetEndsEveryTweenOfTheNodeAndItsComponentsSilently) {
    Node* a = engine.CreateNode("a");
    Node* b = engine.CreateNode("b");
    TintComponent* tint = AddTint(a);
    // Six tweens share one completion counter: three belong to a (one of them through its
    // component) and three to b, so the final number tells how many were spared.
    int completions = 0, steps = 0;
    auto count = [&] { ++completions; };
    Tween::LocalMoveY(a, 1.f, 0.5f).OnComplete(count);
    Tween::Alpha(tint, 0.f, 0.5f).OnComplete(count);
    Tween::Value(a, 0.f, 1.f, 0.5f, [&](float) { ++steps; }).OnComplete(count);
    // Created without an owner and given one afterwards; it then counts as b's, as the check on
    // b's id relies on.
    Tween::Value(0.f, 1.f, 0.5f, [](float) {}).SetTarget(b).OnComplete(count);
    Tween single = Tween::LocalMoveY(b, 1.f, 0.5f).OnComplete(count);
    Tween::LocalMoveY(b, 1.f, 0.5f).SetDelay(0.1f).OnComplete(count);

    Frames(3);
    const float y = a->localPosition.y;
    const float alpha = tint->color.a;
    Tween::Kill(tint);  // a component stands for its node
    // A handle ends just its own tween; the other two of b go on.
    Tween::Kill(single);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b->Id()));
    Seconds(1.f);
    EXPECT_EQ(a->localPosition.y, y);
    EXPECT_EQ(tint->color.a, alpha);
    // The value callback ran once in each of the three frames before the kill and not again.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 2) << "b's value tween and b's delayed move";
    EXPECT_EQ(engine.tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, ADestroyedOrVanishedTargetEndsWithoutCallbacks) {
    Node* n = engine.CreateNode("n");
    TintComponent* tint = AddTint(n);
    Node* child = engine.CreateNode("child", n);
    int calls = 0;
    auto count = [&] { ++calls; };
    Tween::LocalMoveY(n, 1.f, 0.5f).OnUpdate(count).OnComplete(count);
    Tween::Alpha(tint, 0.f, 0.5f).OnUpdate(count).OnComplete(count);
    // The child is not destroyed directly; it goes with its parent, and its tween has to end as
    // well.
    Tween::Value(child, 0.f, 1.f, 0.5f, [&](float) { ++calls; }).OnComplete(count);
    Frames(1);
    // One frame gives two update callbacks and one value callback; no tween is complete yet.
    EXPECT_EQ(calls, 3);
    n->Destroy();  // marked now, freed at the end of the frame
    Frames(1);
    EXPECT_EQ(calls, 3) << "a node marked for destruction is already gone for tweens";
    EXPECT_EQ(engine.tweens().RunningCount(), 0u);

    // Destroyed before its first step: it never steps at all.
    Node* other = engine.CreateNode("other");
    Tween::Scale(other, {2.f, 2.f}, 0.5f).OnUpdate(count).OnComplete(count);
    other->Destroy();
    Seconds(1.f);
    EXPECT_EQ(calls, 3);
    // A null target gives back an inactive handle, on which the chained setters can still be
    // called.
    EXPECT_EQ(Tween::Move(nullptr, {1.f, 1.f}, 1.f).SetEase(Ease::OutBack).IsActive(), false);
}

TEST_F(TweenTest, CompletionCallbacksMayStartAndKillTweens) {
    Node* n = engine.CreateNode("n");
    Node* m = engine.CreateNode("m");
    std::vector<std::string> log;
    // A chain: each completion starts the next leg on the same node.
    Tween::LocalMoveY(n, 1.f, 0.1f).OnComplete([&] {
        log.push_back("first");
        // Starts at 0.1 s and would end at 0.2 s, but the killer's completion at 0.15 s ends it
        // about half-way, so "second" is not logged.
        Tween::LocalMoveY(n, 0.f, 0.1f).OnComplete([&] { log.push_back("second"); });
    });
    // A completion that kills everything, then starts one more; the other
    // tweens alive at that moment end without callbacks.
    Tween::LocalMoveY(m, 5.f, 0.15f).OnComplete([&] {
        log.push_back("killer");
        Tween::KillAll();
        // Started after KillAll within the same callback, so it is not among the tweens killed and
        // completes normally.
        Tween::Value(0.f, 1.f, 0.05f, [](float) {}).OnComplete([&] { log.push_back("after kill"); });
    });
    Tween::Value(0.f, 1.f, 1.f, [](float) {}).OnComplete([&] { log.push_back("never"); });
    // An update callback that kills its own tween: no completion.
    Tween self;
    // The callback needs the handle of the tween it belongs to. It captures self by reference, and
    // the first step comes with a later pass, when the assignment is done.
    self = Tween::Value(0.f, 1.f, 0.05f, [](float) {}).OnUpdate([&] { Tween::Kill(self); }).OnComplete([&] {
        log.push_back("self");
    });

    Seconds(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(n->localPosition.y, 1.f) << "the final value is in place before the callback";
    Seconds(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "killer"}));
    Seconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "killer", "after kill"}));
    EXPECT_GT(n->localPosition.y, 0.f) << "the second leg was killed part-way";
    EXPECT_LT(n->localPosition.y, 1.f);
}

TEST_F(TweenTest, TweensStartedDuringThePassTakeTheirFirstStepInTheNextFrame) {
    Node* n = engine.CreateNode("n");
    std::vector<float> steps;
    // Many starts from one callback grow the pool in the middle of the pass.
    Tween::Value(0.f, 1.f, 0.f, [](float) {}).OnComplete([&] {
        // The tween whose callback is running lives in the pool that grows here, so neither the
        // pass nor the callback may depend on its old place in memory.
        for (int i = 0; i < 100; ++i) Tween::LocalMoveY(n, 1.f, 10.f);
        Tween::Value(0.f, 1.f, 0.f, [&](float v) { steps.push_back(v); });
    });
    Frames(1);
    EXPECT_TRUE(steps.empty());
    Frames(1);
    EXPECT_EQ(steps, std::vector<float>{1.f}) << "a tween of no length completes at its first step";
    // The starter and the zero-length value tween are over; the hundred 10 s moves remain.
    EXPECT_EQ(engine.tweens().RunningCount(), 100u);
}

TEST_F(TweenTest, ApplyNowTakesTheFirstStepAtOnceAndOnlyOncePerFrame) {
    // Started by a component (before the pass of its frame) and by a tween
    // callback (inside the pass): with ApplyNow both show one frame of
    // progress when the frame ends; without it the second still shows none.
    struct Starter : eng::Behaviour<Starter> {
        TintComponent* tint = nullptr;
        // Update runs once a frame; the flag keeps it from starting a new tween each time.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            // ApplyNow comes last because it takes a step at once, and by then the tween must
            // already run on real time: the time scale is zero in this test.
            Tween::Alpha(tint, 1.f, 0.3f).SetIgnoreTimeScale(true).ApplyNow();
        }
    };
    Node* a = engine.CreateNode("a");
    Node* b = engine.CreateNode("b");
    Node* c = engine.CreateNode("c");
    TintComponent* ta = AddTint(a, eng::Color::Clear);
    TintComponent* tb = AddTint(b, eng::Color::Clear);
    TintComponent* tc = AddTint(c, eng::Color::Clear);
    a->AddComponent<Starter>()->tint = ta;
    Tween::Value(0.f, 1.f, 0.f, [](float) {}).OnComplete([&] {
        Tween::Alpha(tb, 1.f, 0.3f).SetIgnoreTimeScale(true).ApplyNow();
        Tween::Alpha(tc, 1.f, 0.3f).SetIgnoreTimeScale(true);
    });
    engine.SetTimeScale(0.f);
    Frames(1);
    const float oneFrame = kDt / 0.3f;
    // This tween stepped in Update, before the pass of the same frame. One frame of progress, not
    // two, shows that the pass skipped it.
    EXPECT_NEAR(ta->color.a, oneFrame, 1e-5f);
    EXPECT_NEAR(tb->color.a, oneFrame, 1e-5f);
    EXPECT_EQ(tc->color.a, 0.f);
    Frames(1);
    EXPECT_NEAR(ta->color.a, 2 * oneFrame, 1e-5f);
    EXPECT_NEAR(tb->color.a, 2 * oneFrame, 1e-5f);
    EXPECT_NEAR(tc->color.a, oneFrame, 1e-5f);
}

TEST_F(TweenTest, PingPongGoesThereAndBackAndCompletesAtTheStart) {
    Node* pulse = engine.CreateNode("pulse");
    Node* forever = engine.CreateNode("forever");
    int completions = 0;
    // One ping-pong loop is there and back: 6 frames up to 2, then 6 down to 1. Three frames into
    // the way back the scale is 1.5.
    Tween::Scale(pulse, {2.f, 2.f}, 0.1f).SetLoopsPingPong(1).OnComplete([&] { ++completions; });
    // A loop count of -1 repeats without end; the shared counter would show a completion.
    Tween::LocalMoveY(forever, 1.f, 0.1f).SetEase(Ease::InOutSine).SetLoopsPingPong(-1).OnComplete([&] {
        ++completions;
    });
    Frames(6);
    EXPECT_NEAR(pulse->localScale.x, 2.f, 1e-4f);
    Frames(3);
    EXPECT_NEAR(pulse->localScale.x, 1.5f, 1e-4f);
    Frames(3);
    EXPECT_EQ(pulse->localScale, (Vec2{1.f, 1.f}));
    EXPECT_EQ(completions, 1);

    Seconds(10.f);
    EXPECT_TRUE(Tween::IsTweening(forever));
    EXPECT_EQ(completions, 1);
    const float y = forever->localPosition.y;
    EXPECT_GE(y, 0.f);
    EXPECT_LE(y, 1.f);
    Frames(6);
    // Six frames are half of the 12-frame round trip, so progress t on one leg becomes 1 - t on
    // the other. InOutSine is symmetric, ease(1 - t) = 1 - ease(t), hence 1 - y.
    EXPECT_NEAR(forever->localPosition.y, 1.f - y, 1e-3f) << "half a round trip mirrors the position";
}

TEST_F(TweenTest, TheTweenPassAllocatesNothingInSteadyState) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 300; ++i) nodes.push_back(engine.CreateNode("sprite" + std::to_string(i)));
    float sum = 0.f;
    for (int i = 0; i < 50; ++i) {
        // Every sixth node, 0 to 294, gets a tween, ten of each of the five kinds; the endless
        // loops keep all fifty running through the measurement.
        Node* n = nodes[static_cast<std::size_t>(i) * 6];
        switch (i % 5) {
        case 0: Tween::Move(n, {1.f, 2.f}, 0.5f).SetLoopsPingPong(-1).SetEase(Ease::OutBack); break;
        case 1: Tween::LocalMoveY(n, 3.f, 0.3f).SetLoopsPingPong(-1).OnUpdate([&sum] { sum += 1.f; }); break;
        case 2: Tween::RotateZ(n, 180.f, 0.7f).SetLoopsPingPong(-1).SetIgnoreTimeScale(true); break;
        case 3: Tween::Scale(n, {0.f, 0.f}, 0.4f).SetLoopsPingPong(-1).SetEase(Ease::OutBounce); break;
        case 4: Tween::Value(n, 0.f, 1.f, 0.6f, [&sum](float v) { sum += v; }).SetLoopsPingPong(-1); break;
        }
    }
    // Lets the pool reach its size and the tweens take their first steps before counting begins.
    Frames(2);
    const eng::Clock& clock = engine.clock();
    gCountAllocations = true;
    {  // the counter itself works (a call the optimiser cannot remove)
        // Calling through a volatile pointer matters: a compiler may drop a matching new and
        // delete pair altogether.
        void* (*volatile allocate)(std::size_t) = &::operator new;
        ::operator delete(allocate(16));
    }
    // exchange checks the counter and sets it back to zero in one go, so the probe does not enter
    // the measurement.
    EXPECT_GT(gAllocations.exchange(0), 0);
    // Calls the pass directly rather than through Frames, so that allocations elsewhere in a frame
    // are not counted.
    for (int i = 0; i < 120; ++i) engine.tweens().Update(clock);
    // Switched off before the check, so that building a failure message is not counted.
    gCountAllocations = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(sum, 0.f);
}
}  // namespace
