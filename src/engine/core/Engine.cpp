/*
 * Runs the object tree, its component hooks, routines and scene changes, with Step as the entry
 * for each frame. Nodes are owned by their parent, `roots_` or `templates_`, and are named
 * elsewhere by slot and generation, so a stale id finds nothing. `components_` and `active_` only
 * point at components, both in creation order. Hooks may create, switch off or destroy objects in
 * the middle of a pass, so Awake is queued during a build, destruction waits in `pendingDestroy_`,
 * stopped routines are swept later, and passes find their place again by order.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/anim/Fader.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Ref.h"
#include "engine/anim/Tween.h"
#include "engine/input/UiSystem.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/TextureRegistry.h"

namespace eng {
namespace {
Engine* gCurrent = nullptr;
// Source of the serials; it only counts up, so the first engine gets 1 and no number comes back
// when an engine dies.
std::uint64_t gEngines = 0;
const Clock* gClock = nullptr;
const Clock kIdleClock{};
// Waits end at the first frame whose clock reaches the wake time; the margin
// absorbs the rounding of summed frame steps.
constexpr double kWaitEpsilon = 1e-6;
}  // namespace

// Falls back to a clock that never advances, so code that asks while no engine exists still gets a
// valid reference.
const Clock& CurrentClock() { return gClock ? *gClock : kIdleClock; }
void SetCurrentClock(const Clock* clock) { gClock = clock; }

Engine::Engine()
    : serial_(++gEngines),
      textures_(std::make_unique<TextureRegistry>()),
      tweens_(std::make_unique<TweenSystem>()),
      audio_(std::make_unique<AudioSystem>()),
      ui_(std::make_unique<UiSystem>()),
      fader_(std::make_unique<Fader>()),
      camera_(std::make_unique<Camera>()) {
    gCurrent = this;
    SetCurrentClock(&clock_);
    slots_.emplace_back();  // slot 0 is never used, so a zero id is null
}

Engine::Engine(std::unique_ptr<FontRasterizer> rasterizer) : Engine() { fontRasterizer_ = std::move(rasterizer); }

Engine::~Engine() {
    // Whatever is torn down below reads this engine as the current one.
    Engine* const previous = gCurrent;
    gCurrent = this;
    // Destroying a frame runs the destructors of the routine's locals, so this comes first, while
    // the nodes and components they may refer to still exist.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    tweens_->KillAll();
    for (Component* c : components_)
        if (c && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    // These pointers do not own; the components go with their nodes in the two lines below.
    components_.clear();
    roots_.clear();
    templates_.clear();
    // What the run kept, newest first, then the glyph caches' text library
    // and the textures, while this engine is still the current one.
    while (!kept_.empty()) kept_.pop_back();
    fontRasterizer_.reset();
    textures_.reset();
    // Another engine that was current gets its place back; if it was this one, no engine is
    // current afterwards.
    gCurrent = previous == this ? nullptr : previous;
    if (gClock == &clock_) SetCurrentClock(nullptr);
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

void Engine::MakeCurrent() {
    gCurrent = this;
    SetCurrentClock(&clock_);
}

void Engine::UseFontRasterizer(std::unique_ptr<FontRasterizer> rasterizer) { fontRasterizer_ = std::move(rasterizer); }

// ---------------------------------------------------------------- registry

NodeId Engine::Register(Node* node) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].node = node;
    return {index, slots_[index].generation};
}

void Engine::Unregister(Node& node) {
    Slot& slot = slots_[node.id_.index];
    // Guards against a second call for the same node, which would put its index on the free list
    // twice and hand one slot to two nodes.
    if (slot.node != &node) return;
    slot.node = nullptr;
    // Makes every id given out for the old node stale: after slot 7 goes from generation 3 to 4,
    // Find on {7, 3} returns null even when a new node sits there. Generation 0 is skipped when
    // the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(node.id_.index);
}

Node* Engine::Find(NodeId id) const {
    if (id.IsNull() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.node : nullptr;
}

namespace {
Node* FindActiveByName(Node& node, std::string_view name) {
    // An inactive node ends the search of its whole subtree.
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == name) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* found = FindActiveByName(*node.Child(i), name)) return found;
    return nullptr;
}
}  // namespace

Node* Engine::FindByName(std::string_view name) const {
    for (const auto& root : roots_)
        if (Node* found = FindActiveByName(*root, name)) return found;
    return nullptr;
}

Node* Engine::CreateNode(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    Node* raw = node.get();
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(node));
    else roots_.push_back(std::move(node));
    // Read only after the parent link is set, because the answer depends on the ancestors.
    raw->wasActive_ = raw->ActiveInHierarchy();
    return raw;
}

Node* Engine::CreateTemplate(std::string name) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    Node* raw = node.get();
    raw->isTemplate_ = true;
    // Kept apart from `roots_`, so FindByName never reaches a template.
    templates_.push_back(std::move(node));
    return raw;
}

void Engine::KeepAcrossLoads(Node& root) {
    // A scene load checks the flag on roots only, so it has to sit on the topmost ancestor; the
    // whole tree above and around the given node survives with it.
    Node* top = &root;
    while (top->parent_) top = top->parent_;
    top->keptAcrossLoads_ = true;
}

// ---------------------------------------------------------------- components

void Engine::OnComponentAttached(Component& component) {
    // Orders only grow, so appending keeps `components_` sorted, and ForEachActive can tell
    // newcomers from components that existed when its pass began.
    component.order_ = nextOrder_++;
    components_.push_back(&component);
    if (component.node().ActiveInHierarchy()) List(component);
    // During a build the component is already listed, but its Awake waits for EndBuild.
    if (building_ > 0) {
        pendingAwake_.push_back(&component);
        return;
    }
    if (component.node().ActiveInHierarchy()) RunAwake(component);
}

void Engine::List(Component& c) {
    if (c.listed_ || c.destroyed_) return;
    c.listed_ = true;
    ++activeVersion_;
    const Listed entry{&c, c.order_, c.plainUpdate_, c.plainFixedUpdate_};
    // A new component has the highest order and is simply appended. One whose node is switched on
    // again goes back to its old place: order 5 joining 3, 8, 9 lands before 8.
    if (active_.empty() || active_.back().order < c.order_) {
        active_.push_back(entry);
        return;
    }
    auto at = std::lower_bound(active_.begin(), active_.end(), c.order_,
                               [](const Listed& a, std::uint64_t order) { return a.order < order; });
    active_.insert(at, entry);
}

void Engine::Unlist(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    ++activeVersion_;
    auto at = std::lower_bound(active_.begin(), active_.end(), c.order_,
                               [](const Listed& a, std::uint64_t order) { return a.order < order; });
    if (at != active_.end() && at->component == &c) active_.erase(at);
}

// Copies the component's flags into its list entry. The entry is searched for again because the
// hook that just ran may have moved or removed it. The version stays as it is, since no entry
// changes place.
void Engine::NotePlainHooks(Component& c) {
    if (!c.listed_ || (!c.plainUpdate_ && !c.plainFixedUpdate_)) return;
    auto at = std::lower_bound(active_.begin(), active_.end(), c.order_,
                               [](const Listed& a, std::uint64_t order) { return a.order < order; });
    if (at == active_.end() || at->component != &c) return;
    at->skipUpdate = c.plainUpdate_;
    at->skipFixedUpdate = c.plainFixedUpdate_;
}

// Visits, in creation order, every component that is on an active node at the
// moment its turn comes and that existed when the pass began: one that joins
// or leaves the list meanwhile is visited exactly when a walk over all
// components, asking each in turn, would have visited it.
template <bool Engine::Listed::*Skip, class Visit> void Engine::ForEachActive(Visit visit) {
    // Components attached during the pass get this order or a higher one, so they wait for the
    // next pass.
    const std::uint64_t limit = nextOrder_;
    std::uint64_t version = activeVersion_;
    std::uint64_t last = 0;
    std::size_t i = 0;
    for (;;) {
        // A changed list makes the index worthless, so the pass resumes after the last order it
        // reached. With 3, 8, 9 listed and 8 being visited, the index is already 2; if 3 leaves,
        // the list is 8, 9 and the search gives 1, which is 9. The old index would have missed it.
        if (version != activeVersion_) {
            version = activeVersion_;
            i = static_cast<std::size_t>(
                std::upper_bound(active_.begin(), active_.end(), last,
                                 [](std::uint64_t order, const Listed& a) { return order < a.order; }) -
                active_.begin());
        }
        if (i >= active_.size()) return;
        const Listed& entry = active_[i++];
        if (entry.order >= limit) return;
        // Stored before the visit, as the hook may reallocate the list and leave `entry` dangling.
        last = entry.order;
        if (entry.*Skip) continue;
        visit(*entry.component);
    }
}

void Engine::RunAwake(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the hook, so a call that comes back here from inside Awake does nothing.
    c.awoken_ = true;
    c.Awake();
    // Everything is checked again because Awake itself may have destroyed, disabled or switched
    // off the component.
    if (!c.destroyed_ && c.enabled && c.node().ActiveInHierarchy() && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void Engine::EndBuild() {
    // Builds nest, as when a scene builder calls Instantiate; only the outermost end runs the
    // hooks.
    if (--building_ > 0) return;
    // Awake in creation order, after every field the builder set is in place.
    std::vector<Component*> pending;
    // Taken out of the member first: an Awake that instantiates something fills `pendingAwake_`
    // anew and empties it in its own EndBuild, which would upset a loop over the member.
    // Components on inactive nodes are passed over here and get their Awake from Step once they
    // are listed and enabled.
    pending.swap(pendingAwake_);
    for (Component* c : pending)
        if (!c->destroyed_ && c->node().ActiveInHierarchy()) RunAwake(*c);
}

Node* Engine::CloneTree(const Node& original, Node* parent, CloneMap& map) {
    Node* copy = CreateNode(original.name_, parent);
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    copy->activeSelf_ = original.activeSelf_;
    copy->activeKnown_ = false;  // worked out again: the copy has no children yet
    copy->wasActive_ = copy->ActiveInHierarchy();
    map.Add(&original, copy);
    for (const auto& c : original.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> cc = c->CloneComponent();
        // The copy starts its own life: with these flags clear it gets Awake, OnEnable and Start
        // even if the original has already had them.
        cc->awoken_ = cc->started_ = cc->enabledCalled_ = cc->destroyed_ = false;
        copy->AttachComponent(std::move(cc));
    }
    for (const auto& child : original.children_)
        if (!child->destroyPending_) CloneTree(*child, copy, map);
    return copy;
}

Node* Engine::Instantiate(const Node& original, Node* parent) { return CloneAndPlace(original, parent, nullptr, 0.f); }

Node* Engine::Instantiate(const Node& original, Node* parent, Vec2 worldPosition, float worldRotation) {
    return CloneAndPlace(original, parent, &worldPosition, worldRotation);
}

// The copy is placed before its hooks run, so Awake already sees where it is.
Node* Engine::CloneAndPlace(const Node& original, Node* parent, const Vec2* worldPosition, float worldRotation) {
    // Holds back every Awake until the copy is complete, its references are remapped and it is
    // placed.
    BeginBuild();
    CloneMap map;
    detail::RefCloneLog refs;
    // The previous log is put back after the cloning, so an Instantiate made inside another clone
    // does not take over its references.
    detail::RefCloneLog* outer = std::exchange(detail::RefCloneLog::Active(), &refs);
    Node* copy = CloneTree(original, parent, map);
    detail::RefCloneLog::Active() = outer;
    // Done after the whole tree is copied, since a reference may point to a node that is cloned
    // later than its holder.
    for (NodeId* id : refs.ids) *id = map.Remap(*id);
    if (worldPosition) {
        copy->SetWorldPosition(*worldPosition);
        copy->SetWorldRotation(worldRotation);
    }
    std::vector<Node*> nodes;
    copy->CollectSubtree(nodes);
    // OnCloned runs for the whole tree with the ids already remapped, and before any Awake of the
    // copy, which EndBuild releases.
    for (Node* n : nodes)
        for (auto& c : n->components_) c->OnCloned(map);
    EndBuild();
    return copy;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return scenes_.contains(std::string(name)); }

// Only notes the request, so the caller's objects live on until the end of Step. An unknown name
// throws here, at the caller; of several requests in one frame the last wins.
void Engine::LoadScene(std::string name) {
    if (!HasScene(name)) throw std::invalid_argument("no scene named \"" + name + "\"");
    pendingScene_ = std::move(name);
    hasPendingScene_ = true;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) throw std::invalid_argument("no scene named \"" + name + "\"");
    PerformSceneLoad(name);
}

void Engine::PerformSceneLoad(const std::string& name) {
    for (auto& root : roots_)
        if (!root->keptAcrossLoads_) root->Destroy();
    for (auto& t : templates_) t->Destroy();
    // The old objects are gone before the builder runs, so their OnDestroy hooks never see the new
    // scene.
    DestroyPending();
    sceneName_ = name;
    ++sceneLoads_;
    clock_.sceneLoadTime = clock_.time;
    ambientRate_ = 0.f;
    // Makes the whole scene one build: no Awake runs until the builder has returned, so each can
    // find objects made after its own.
    BeginBuild();
    scenes_.at(name)(*this);
    EndBuild();
    // The old scene's objects and the builder's scratch are gone.
    ReturnFreedMemory();
}

// ---------------------------------------------------------------- destruction

void Engine::DestroyPending() {
    // The outermost call reuses kept lists, so a frame that frees objects
    // allocates nothing; a call nested in an OnDestroy hook has lists of its own.
    const bool outer = destroyDepth_++ == 0;
    std::vector<NodeId> local;
    std::vector<NodeId>& batch = outer ? destroyBatch_ : local;
    // OnDestroy hooks may queue further objects, so this repeats until the queue stays empty.
    // Swapping leaves the queue free to grow while the batch is walked.
    while (!pendingDestroy_.empty()) {
        batch.clear();
        batch.swap(pendingDestroy_);
        // Ids are looked up one at a time, so one whose slot was released earlier in the batch
        // gives null and is passed over.
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (Node* n = Find(batch[i])) DestroyNow(*n);
    }
    batch.clear();
    --destroyDepth_;
    // DestroyNow leaves nulls in `components_`; one sweep here removes them all, instead of
    // shifting the vector for each component.
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        componentsDirty_ = false;
    }
}

void Engine::DestroyNow(Node& node) {
    const bool outer = destroyNowDepth_++ == 0;
    std::vector<Node*> local;
    std::vector<Node*>& nodes = outer ? destroyNodes_ : local;
    nodes.clear();
    node.CollectSubtree(nodes);
    // Children's hooks before their parent's, like a tree taken down from the leaves.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Node* n = *it;
        // Tweens and routines of the node are stopped before its hooks, so none of them goes on
        // working on an object being taken down.
        tweens_->KillTarget(n->id_);
        StopAllRoutines(n->id_);
        for (auto& c : n->components_) {
            if (c->destroyed_) continue;
            // Set before the hook, so a nested destruction reaching this component skips it and
            // OnDestroy runs once.
            c->destroyed_ = true;
            Unlist(*c);
            // A component that never had its Awake gets no OnDestroy either.
            if (c->awoken_) c->OnDestroy();
        }
    }
    for (Node* n : nodes)
        for (auto& c : n->components_) {
            auto it = std::find(components_.begin(), components_.end(), c.get());
            if (it != components_.end()) {
                *it = nullptr;
                componentsDirty_ = true;
            }
        }
    // Frees the frames of the routines stopped above while the nodes still exist; one that is
    // running now keeps its frame.
    CompactRoutines();
    auto eraseFrom = [&node](std::vector<std::unique_ptr<Node>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&node](const auto& p) { return p.get() == &node; });
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    };
    // Emptied before the erase below, which frees the nodes it points to.
    nodes.clear();
    --destroyNowDepth_;
    // Erasing the owning pointer frees the node and its subtree, so `node` must not be used after
    // this.
    if (node.parent_) eraseFrom(node.parent_->children_);
    else if (!eraseFrom(roots_)) eraseFrom(templates_);
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Node& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const std::uint32_t id = nextRoutineId_++;
    if (!owner.ActiveInHierarchy()) {
        h.destroy();  // an inactive object cannot run routines
        return {};
    }
    routines_.push_back({id, owner.Id(), h, false, false});
    // The first step runs at once, inside this call, so the handle returned may name a routine
    // that has already finished.
    Resume(routines_.size() - 1);
    return {id};
}

void Engine::Resume(std::size_t index) {
    RoutineSlot& slot = routines_[index];
    slot.running = true;
    Routine::Handle h = slot.handle;
    const std::uint32_t id = slot.id;
    // Cleared before the body runs, so a routine that suspends without naming a wait is resumed in
    // the next pass.
    h.promise().wait = WaitKind::None;
    h.resume();
    // The slot may have moved while the body ran (routines started inside).
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineSlot& s) { return s.id == id; });
    // The search cannot miss, as CompactRoutines keeps any slot marked running.
    it->running = false;
    if (h.done()) {
        it->stopped = true;
        // The slot is already marked stopped, so the routine is not resumed again after its
        // exception leaves through StartRoutine or Step.
        if (auto error = h.promise().error) {
            h.promise().error = nullptr;
            std::rethrow_exception(error);
        }
    }
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    // Only marks the slot, which lets a routine stop itself: its body carries on to the next
    // suspension, and CompactRoutines frees the frame later.
    for (auto& r : routines_)
        if (r.id == handle.id) r.stopped = true;
}

void Engine::StopAllRoutines(NodeId owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.stopped = true;
}

std::size_t Engine::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineSlot& r) { return !r.stopped; }));
}

bool Engine::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    return std::any_of(routines_.begin(), routines_.end(),
                       [handle](const RoutineSlot& r) { return r.id == handle.id && !r.stopped; });
}

void Engine::RunRoutines() {
    // Routines started during this pass already ran their first step; they are
    // looked at from the next frame on.
    const std::size_t count = routines_.size();
    // Goes by index because a resumed body may start routines and reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot& r = routines_[i];
        if (r.stopped || r.running) continue;
        const auto& p = r.handle.promise();
        bool ready = false;
        switch (p.wait) {
        case WaitKind::None: ready = true; break;
        // With a wake time of 1.0 and a summed clock of 0.9999999, the margin ends the wait now
        // rather than a frame late.
        case WaitKind::GameSeconds: ready = clock_.time + kWaitEpsilon >= p.wakeAt; break;
        case WaitKind::RealSeconds: ready = clock_.realTime + kWaitEpsilon >= p.wakeAt; break;
        case WaitKind::Frame: ready = clock_.frameCount >= p.wakeFrame; break;
        }
        if (ready) Resume(i);
    }
    CompactRoutines();
}

void Engine::CompactRoutines() {
    // A frame is destroyed only while suspended, never from inside itself.
    std::erase_if(routines_, [](RoutineSlot& r) {
        if (!r.stopped || r.running) return false;
        if (r.handle) r.handle.destroy();
        return true;
    });
}

// ---------------------------------------------------------------- frame

void Engine::SetTimeScale(float scale) {
    requestedTimeScale_ = scale;
    clock_.timeScale = gameHeld_ ? 0.f : scale;
}

void Engine::HoldGame(bool hold) {
    // Presses of the frame in which the hold begins already reached the game.
    if (hold && !gameHeld_) heldInput_ = input_.WithoutPresses();
    gameHeld_ = hold;
    // SetTimeScale keeps recording during a hold: at scale 0.5 a hold gives 0, a request for 2
    // still leaves 0, and the release gives 2.
    clock_.timeScale = hold ? 0.f : requestedTimeScale_;
}

void Engine::Step(float realDeltaTime, const std::vector<InputEvent>& events) {
    gCurrent = this;
    SetCurrentClock(&clock_);
    clock_.frameCount++;
    clock_.unscaledDeltaTime = realDeltaTime;
    clock_.deltaTime = realDeltaTime * clock_.timeScale;
    clock_.realTime += realDeltaTime;
    clock_.time += clock_.deltaTime;

    input_.BeginFrame(events);
    if (gameHeld_) heldInput_ = input_.WithoutPresses();
    // The interface gets the real input even while the game is held, so a layer on top can still
    // be tapped.
    ui_->ProcessInput(*this, input_);

    physicsAccumulator_ += clock_.deltaTime;
    // Whole steps are taken and the rest carries over: with a fixed step of 0.02, a frame of 0.05
    // runs two and leaves 0.01, and the next such frame runs three. At time scale 0 nothing is
    // added.
    while (physicsAccumulator_ + kWaitEpsilon >= clock_.fixedDeltaTime) {
        physicsAccumulator_ -= clock_.fixedDeltaTime;
        ForEachActive<&Listed::skipFixedUpdate>([this](Component& c) {
            // Physics comes before Start within a frame, so a new component gets its first
            // FixedUpdate after the frame that started it.
            if (!c.started_ || !c.enabled) return;
            c.FixedUpdate();
            if (c.plainFixedUpdate_) NotePlainHooks(c);
        });
    }

    ForEachActive<&Listed::skipUpdate>([this](Component& c) {
        if (!c.enabled) return;
        // Catches components whose node was inactive when their Awake was due.
        if (!c.awoken_) RunAwake(c);
        if (!c.started_) {
            c.started_ = true;
            c.Start();
            // Start may have switched off, disabled or destroyed its own object; Update is then
            // left out.
            if (!c.listed_ || !c.enabled) return;
        }
        c.Update();
        if (c.plainUpdate_) NotePlainHooks(c);
    });

    RunRoutines();
    tweens_->Update(clock_);
    // Takes real time, so a fade is not slowed by the time scale or frozen by a hold.
    fader_->Update(*this, realDeltaTime);
    audio_->Update(clock_);
    DestroyPending();
    if (hasPendingScene_) {
        // Cleared before the load, so a LoadScene called by the new scene's builder or an Awake
        // stays pending for the next frame.
        hasPendingScene_ = false;
        PerformSceneLoad(pendingScene_);
    }
}

}  // namespace eng
