/*
 * Pins down the order in which the engine calls component hooks and the moment at which changes to
 * objects take effect. Recording components append to one shared event list, which the tests clear
 * and compare with an exact sequence after stepping frames. Other tests count updates or look
 * objects up again after a destroy, a scene load or a clone.
 */
#include "TestFonts.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Ref.h"

namespace {
// Shared by all recording components, across engines too, so it must be emptied before each
// sequence that is compared.
std::vector<std::string> gEvents;

// Writes one "tag:hook" entry per call. The tag is read at the time of the call, so an entry with
// an empty tag shows that the hook ran before the tag was set.
class Recorder : public eng::Behaviour<Recorder> {
public:
    std::string tag;
    bool spawnChildOnUpdate = false;

protected:
    void Awake() override { gEvents.push_back(tag + ":awake"); }
    void OnEnable() override { gEvents.push_back(tag + ":enable"); }
    void Start() override { gEvents.push_back(tag + ":start"); }
    void Update() override {
        gEvents.push_back(tag + ":update");
        if (spawnChildOnUpdate) {
            // Cleared before spawning, so one object is made and not one per frame.
            spawnChildOnUpdate = false;
            node().engine().CreateNode("late")->AddComponent<Recorder>()->tag = "late";
        }
    }
    void OnDisable() override { gEvents.push_back(tag + ":disable"); }
    void OnDestroy() override { gEvents.push_back(tag + ":destroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override { gEvents.clear(); }
};

TEST_F(LifecycleTest, CreatedThenFirstFrameThenEveryFrame) {
    auto* r = engine.CreateNode("a")->AddComponent<Recorder>();
    r->tag = "a";  // set after Awake when not building: Awake saw an empty tag
    Frames(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{":awake", ":enable", "a:start", "a:update", "a:update"}));
}

TEST_F(LifecycleTest, SceneFieldsAreInPlaceBeforeAwakeAndMidFrameObjectsStartFirst) {
    engine.RegisterScene("s", [](eng::Engine& e) {
        auto* r = e.CreateNode("a")->AddComponent<Recorder>();
        r->tag = "a";
        r->spawnChildOnUpdate = true;
    });
    engine.LoadSceneNow("s");
    Frames(2);
    // In frame one a updates and spawns the new object, whose Awake and OnEnable run at once,
    // before its tag is set. In frame two a updates first, and the new object then starts right
    // before its own first update.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", ":awake", ":enable",
                                                 "a:update", "late:start", "late:update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    eng::Node* n = engine.CreateNode("a");
    n->AddComponent<Recorder>()->tag = "a";
    // The id is kept because the node pointer may not be used once the frame has ended; looking up
    // the id then gives null.
    const eng::NodeId id = n->Id();
    Frames(1);
    gEvents.clear();
    n->Destroy();
    EXPECT_NE(engine.Find(id), nullptr);  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(engine.Find(id), nullptr);
    // No "a:update" appears: an object marked for destruction is not updated in the frame that
    // removes it.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

// A component whose Update records its tag and then runs a one-off action.
class Actor : public eng::Behaviour<Actor> {
public:
    std::string tag;
    std::function<void()> once;

protected:
    void Update() override {
        // Recorded before the action runs, so an actor that switches itself off still appears in
        // that frame.
        gEvents.push_back(tag);
        // The exchange empties the member first, so the action runs once, and the local copy keeps
        // it alive while it runs.
        if (auto act = std::exchange(once, nullptr)) act();
    }
};

// Objects switched on, off or disabled while the update pass runs are updated
// in that frame exactly when their turn, in creation order, comes after the
// change: a pass that keeps lists of active components must not see it any
// other way than one that asks every component in turn.
TEST_F(LifecycleTest, ChangesDuringTheUpdatePassTakeEffectAtTheChangedObjectsTurn) {
    struct Case {
        const char* name;
        std::vector<bool> startActive;             // nodes a, b, c, d
        // The actions capture this vector by reference, so it has to outlive the step that runs
        // them.
        std::function<void(std::vector<Actor*>&)> setUp;  // gives one actor its action
        std::vector<std::string> frame;            // updates of the frame the action runs in
    };
    auto node = [](Actor* a) { return &a->node(); };
    const std::vector<Case> cases = {
        {"a switches a later one off", {true, true, true, true},
         [&](std::vector<Actor*>& x) { x[0]->once = [&x, node] { node(x[2])->SetActive(false); }; }, {"a", "b", "d"}},
        {"a switches a later one on", {true, true, false, true},
         [&](std::vector<Actor*>& x) { x[0]->once = [&x, node] { node(x[2])->SetActive(true); }; }, {"a", "b", "c", "d"}},
        {"c switches an earlier one on", {true, false, true, true},
         [&](std::vector<Actor*>& x) { x[2]->once = [&x, node] { node(x[1])->SetActive(true); }; }, {"a", "c", "d"}},
        {"c switches itself off and an earlier one on", {true, false, true, true},
         [&](std::vector<Actor*>& x) {
             // The turn of b has passed when c runs, so b stays out of this frame although it is
             // now active; c was recorded before it went off.
             x[2]->once = [&x, node] {
                 node(x[2])->SetActive(false);
                 node(x[1])->SetActive(true);
             };
         },
         {"a", "c", "d"}},
        {"b switches itself and the next one off, the last one on", {true, true, true, false},
         [&](std::vector<Actor*>& x) {
             // Both directions at once: c loses its coming turn and d, off until now, gains one.
             x[1]->once = [&x, node] {
                 node(x[1])->SetActive(false);
                 node(x[2])->SetActive(false);
                 node(x[3])->SetActive(true);
             };
         },
         {"a", "b", "d"}},
        {"a disables a later one", {true, true, true, true},
         [&](std::vector<Actor*>& x) { x[0]->once = [&x] { x[1]->enabled = false; }; }, {"a", "c", "d"}},
        {"d destroys an earlier one and adds a new one", {true, true, true, true},
         [&](std::vector<Actor*>& x) {
             // Destroying a changes nothing here, as a has already run, and the new object e is
             // not updated in the frame that creates it.
             x[3]->once = [&x] {
                 x[0]->node().Destroy();
                 x[3]->node().engine().CreateNode("e")->AddComponent<Actor>()->tag = "e";
             };
         },
         {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine fresh{vbtest::Fonts()};
        std::vector<Actor*> actors;
        for (std::size_t i = 0; i < c.startActive.size(); ++i) {
            eng::Node* n = fresh.CreateNode(std::string(1, static_cast<char>('a' + i)));
            actors.push_back(n->AddComponent<Actor>());
            actors.back()->tag = n->Name();
            n->SetActive(c.startActive[i]);
        }
        // One frame without actions lets every active actor start, so the step that is compared
        // holds nothing but updates. The entries of this first frame are cleared below.
        fresh.Step(kDt);
        c.setUp(actors);
        gEvents.clear();
        fresh.Step(kDt);
        EXPECT_EQ(gEvents, c.frame);
    }
}

// Counts its Start; has no Update or FixedUpdate of its own, which the
// engine learns on the first call and passes over from then on.
class Quiet : public eng::Behaviour<Quiet> {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

class Ticker : public eng::Behaviour<Ticker> {
public:
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
};

// Passing over the components that do nothing on a frame leaves every other
// one updated as before: beside them, after being switched off and on, and
// on a node that gains a component later.
TEST_F(LifecycleTest, ComponentsWithoutUpdatesArePassedOverAndTheOthersStillRun) {
    eng::Node* a = engine.CreateNode("a");
    auto* quietA = a->AddComponent<Quiet>();
    auto* tickA = a->AddComponent<Ticker>();
    eng::Node* b = engine.CreateNode("b");
    auto* quietB = b->AddComponent<Quiet>();
    auto* tickB = b->AddComponent<Ticker>();
    Frames(30);  // half a second: 25 physics steps
    EXPECT_EQ(quietA->starts, 1);
    EXPECT_EQ(quietB->starts, 1);
    EXPECT_EQ(tickA->updates, 30);
    // 30 frames of 1/60 s are 0.5 s, and 25 fixed updates in that time mean a fixed step of 0.02
    // s.
    EXPECT_EQ(tickA->fixedUpdates, 25);

    b->SetActive(false);
    Frames(30);
    b->SetActive(true);
    // Added to a node that has already run and been off, so the engine has to pick up a component
    // that joins late.
    auto* lateB = b->AddComponent<Ticker>();
    Frames(30);
    // The first ticker ran through all 90 frames, 1.5 s, which gives 75 fixed steps.
    EXPECT_EQ(tickA->updates, 90);
    EXPECT_EQ(tickA->fixedUpdates, 75);
    // Updates missed while off are not made up for: 30 before and 30 after, with 25 fixed steps
    // each.
    EXPECT_EQ(tickB->updates, 60) << "off for 30 frames";
    EXPECT_EQ(tickB->fixedUpdates, 50);
    EXPECT_EQ(lateB->updates, 30);
    // Switching a node back on does not start its components a second time.
    EXPECT_EQ(quietB->starts, 1);
}

TEST_F(LifecycleTest, InactiveParentHidesChildAndDefersAwake) {
    eng::Node* parent = engine.CreateNode("p");
    // Switched off before the child exists, so the child's component is never active on being
    // added and its Awake has to wait.
    parent->SetActive(false);
    eng::Node* child = engine.CreateNode("c", parent);
    child->AddComponent<Recorder>()->tag = "";
    Frames(1);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{":awake", ":enable", ":start", ":update"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesAllButKeptObjects) {
    engine.RegisterScene("one", [](eng::Engine& e) {
        eng::Node* kept = e.CreateNode("kept");
        e.KeepAcrossLoads(*kept);
        e.CreateNode("temporary");
    });
    engine.RegisterScene("two", [](eng::Engine& e) { e.CreateNode("fresh"); });
    engine.LoadSceneNow("one");
    // Lets time pass in the first scene, so that the zero checked at the end shows the load
    // resetting it.
    Seconds(0.5f);
    engine.LoadScene("two");
    EXPECT_NE(engine.FindByName("temporary"), nullptr);  // the load happens at the end of the frame
    Frames(1);
    EXPECT_NE(engine.FindByName("kept"), nullptr);
    EXPECT_NE(engine.FindByName("fresh"), nullptr);
    EXPECT_EQ(engine.FindByName("temporary"), nullptr);
    EXPECT_EQ(engine.SceneName(), "two");
    EXPECT_NEAR(engine.clock().TimeSinceSceneLoad(), 0.0, 1e-9);
}

class Holder : public eng::Behaviour<Holder> {
public:
    eng::Ref<eng::Node> part;
};

TEST_F(LifecycleTest, CloneCopiesComponentsChildrenAndRemapsInnerReferences) {
    eng::Node* templ = engine.CreateTemplate("block");
    eng::Node* part = engine.CreateNode("sprite", templ);
    // Points to a node inside the template. A plain copy of the reference would leave the clone
    // tied to the template's own child.
    templ->AddComponent<Holder>()->part = part;
    templ->AddComponent<Recorder>()->tag = "t";
    Frames(1);
    EXPECT_TRUE(gEvents.empty()) << "a template never runs";

    eng::Node* copy = engine.Instantiate(*templ);
    ASSERT_EQ(copy->ChildCount(), 1u);
    EXPECT_EQ(copy->GetComponent<Holder>()->part.Get(), copy->Child(0));
    // No frame has run since the copy was made, so Awake and OnEnable come from Instantiate
    // itself, and the tag "t" shows that fields are copied before Awake.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"t:awake", "t:enable"}));
}

TEST_F(LifecycleTest, WorldAndLocalConversionsFollowTheParent) {
    eng::Node* parent = engine.CreateNode("p");
    parent->localPosition = {2.f, 1.f};
    parent->localRotation = 90.f;
    parent->localScale = {2.f, 2.f};
    eng::Node* child = engine.CreateNode("c", parent);
    child->localPosition = {1.f, 0.f};
    const eng::Vec2 w = child->WorldPosition();
    // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (2,
    // 1), which gives (2, 3).
    EXPECT_NEAR(w.x, 2.f, 1e-5f);
    EXPECT_NEAR(w.y, 3.f, 1e-5f);
    // Needs the inverse steps in reverse order: (-2, -1) from the parent, turned back to (-1, 2),
    // then halved to a local position of (-0.5, 1).
    child->SetWorldPosition({0.f, 0.f});
    const eng::Vec2 back = child->WorldPosition();
    EXPECT_NEAR(back.x, 0.f, 1e-5f);
    EXPECT_NEAR(back.y, 0.f, 1e-5f);
}
}  // namespace
