#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/platform/Work.h"

namespace eng {

class TweenSystem;
class AudioSystem;
class UiSystem;
class Fader;
class Camera;
class TextureRegistry;
class FontRasterizer;

using SceneBuilder = std::function<void(Engine&)>;

// The engine: the object tree of the loaded scene, the clocks, the routine
// scheduler and the subsystems (tweens, audio, interface input, fades), and
// everything made for them (textures, art, fonts, glyph caches, the run's
// pools), which dies with the engine. Engine::Current() names the engine in
// use (the latest made, or the one last named by MakeCurrent) for code that
// has no node at hand (tweens, the shared clock of routines, the textures).
//
// Order inside one frame (Step): input events and interface clicks; physics
// steps due; every active component's Start (first frame) and Update; routines
// whose wait is over; tweens; the fade; deferred destruction; a pending scene
// load. Rendering is the backend's, after Step.
class Engine {
public:
    Engine();
    // An engine that lays its text out with `rasterizer`.
    explicit Engine(std::unique_ptr<FontRasterizer> rasterizer);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static bool HasCurrent();
    // Unique to this engine among all engines of the run, even one made at
    // the address of an earlier one.
    [[nodiscard]] std::uint64_t Serial() const { return serial_; }

    // --- frame ---
    void Step(float realDeltaTime, const std::vector<InputEvent>& events = {});
    [[nodiscard]] const Clock& clock() const { return clock_; }
    // The scale the game asked for; while the game is held the clock runs at 0
    // and takes this scale again when the hold ends.
    [[nodiscard]] float TimeScale() const { return requestedTimeScale_; }
    void SetTimeScale(float scale);
    [[nodiscard]] const Input& input() const { return gameHeld_ ? heldInput_ : input_; }

    // A modal layer over the whole game (a full-screen advert) holds it: game
    // time stands still whatever scale the game sets meanwhile, and input()
    // reads without presses (Input::WithoutPresses), so no key meant for the
    // layer also reaches the game. The layer reads RawInput(); taps are
    // routed as always, to the topmost canvas.
    void HoldGame(bool hold);
    [[nodiscard]] bool IsGameHeld() const { return gameHeld_; }
    [[nodiscard]] const Input& RawInput() const { return input_; }

    // The fewest steps a second at which what the scene moves by itself while
    // nobody touches it (its ambience: drifting clouds, a breathing title)
    // still looks smooth; 0, the default, when every step matters (a round).
    // A window may step that seldom once its input has been quiet a while;
    // headless runs never look at it. A scene load sets it back to 0.
    void SetAmbientRate(float stepsPerSecond) { ambientRate_ = stepsPerSecond; }
    [[nodiscard]] float AmbientRate() const { return ambientRate_; }

    // --- objects ---
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // A template lives outside the scene: never updated, never active, freed
    // with the scene. Clone it with Instantiate.
    Node* CreateTemplate(std::string name);
    // Deep copy of a node (usually a template) with its components and
    // children, under parent (nullptr: a scene root). The copy's hooks run as
    // for any new object.
    Node* Instantiate(const Node& original, Node* parent = nullptr);
    Node* Instantiate(const Node& original, Node* parent, Vec2 worldPosition, float worldRotation = 0.f);
    [[nodiscard]] Node* Find(NodeId id) const;
    // The first active node with this name, depth-first over the scene roots.
    [[nodiscard]] Node* FindByName(std::string_view name) const;
    // Keeps a scene root alive across scene loads.
    void KeepAcrossLoads(Node& root);
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    // Every live component of type T on an active node, in creation order.
    template <class T> void FindComponents(std::vector<T*>& out) const {
        for (Component* c : components_)
            if (auto* t = ComponentAs<T>(c); t && c->IsActiveAndEnabled()) out.push_back(t);
    }
    // The same read from the kept list of components on active nodes, which
    // skips switched-off objects (pooled and spare ones) without looking at
    // them. The list is settled between frames, where drawing asks.
    // `enabledOnly` false keeps the disabled ones too.
    template <class T> void FindListedComponents(std::vector<T*>& out, bool enabledOnly = true) const {
        for (const Listed& entry : active_)
            if (auto* t = ComponentAs<T>(entry.component); t && (!enabledOnly || entry.component->IsActiveAndEnabled()))
                out.push_back(t);
    }
    // Changes whenever a component joins or leaves the kept list: a reader
    // that keeps what it found there may keep it while this stays the same.
    [[nodiscard]] std::uint64_t ActiveVersion() const { return activeVersion_; }
    template <class T> [[nodiscard]] T* FindComponent() const {
        for (Component* c : components_)
            if (auto* t = ComponentAs<T>(c); t && c->IsActiveAndEnabled()) return t;
        return nullptr;
    }

    // --- scenes ---
    void RegisterScene(std::string name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(std::string_view name) const;
    // Replaces every object but the kept ones with the named scene at the end
    // of this frame.
    void LoadScene(std::string name);
    // Loads at once (tests, start-up).
    void LoadSceneNow(const std::string& name);
    [[nodiscard]] const std::string& SceneName() const { return sceneName_; }
    // How many scenes have been loaded: a new count is a new scene.
    [[nodiscard]] std::uint64_t SceneLoads() const { return sceneLoads_; }

    // --- routines (through Node) ---
    RoutineHandle StartRoutine(Node& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(NodeId owner);
    [[nodiscard]] std::size_t RunningRoutineCount() const;
    // False once the routine has finished or been stopped.
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;

    // --- subsystems ---
    [[nodiscard]] TweenSystem& tweens() { return *tweens_; }
    [[nodiscard]] AudioSystem& audio() { return *audio_; }
    [[nodiscard]] UiSystem& ui() { return *ui_; }
    [[nodiscard]] Fader& fader() { return *fader_; }
    [[nodiscard]] Camera& camera() { return *camera_; }
    // The threads the game's background work may use; none until the app
    // hands over the platform's (tests run that work inline).
    [[nodiscard]] const Work& work() const { return work_; }
    void UseWork(Work work) { work_ = std::move(work); }

    // --- what lives exactly as long as this engine ---
    // Every texture of this engine: art painted for it, glyph pages, uploads.
    [[nodiscard]] TextureRegistry& textures() { return *textures_; }
    // The text library this engine's glyph caches open fonts with; none until
    // one is given (a backend's, or a test fixture's), and then that one.
    void UseFontRasterizer(std::unique_ptr<FontRasterizer> rasterizer);
    [[nodiscard]] FontRasterizer* fontRasterizer() const { return fontRasterizer_.get(); }
    // One object of T for this engine, made at its first use and destroyed
    // with the engine once its objects are gone (their OnDestroy may still
    // read it): state that belongs to the run, such as pools and caches, so
    // that a later engine starts from nothing and never sees a stale id.
    template <class T> [[nodiscard]] T& Kept() {
        for (const KeptObject& kept : kept_)
            if (kept.type == &kKeptType<T>) return *static_cast<T*>(kept.object.get());
        auto made = std::make_unique<T>();
        T& object = *made;
        kept_.push_back(KeptObject{&kKeptType<T>, {made.release(), [](void* p) { delete static_cast<T*>(p); }}});
        return object;
    }
    // Names this engine as the current one (two engines side by side: each
    // is current while it is stepped or built).
    void MakeCurrent();

private:
    friend class Node;
    Work work_;
    struct Slot {
        Node* node = nullptr;
        std::uint32_t generation = 1;
    };
    struct RoutineSlot {
        std::uint32_t id = 0;
        NodeId owner;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };

    // An entry holds what the passes read first, so that passing over a
    // component with nothing to do touches only the list.
    struct Listed {
        Component* component;
        std::uint64_t order;
        bool skipUpdate;
        bool skipFixedUpdate;
    };

    NodeId Register(Node* node);
    void Unregister(Node& node);
    void OnComponentAttached(Component& component);
    // Keep `active_` to the components whose node is active in the hierarchy.
    void List(Component& component);
    void Unlist(Component& component);
    // Called after a component's Update or FixedUpdate: one found to do
    // nothing there is passed over from then on.
    void NotePlainHooks(Component& component);
    // Passes over the entries whose flag `Skip` is set.
    template <bool Listed::*Skip, class Visit> void ForEachActive(Visit visit);
    void RunAwake(Component& component);
    void BeginBuild() { ++building_; }
    void EndBuild();
    void Resume(std::size_t slotIndex);
    void RunRoutines();
    void CompactRoutines();
    void DestroyPending();
    void DestroyNow(Node& node);
    void PerformSceneLoad(const std::string& name);
    Node* CloneTree(const Node& original, Node* parent, CloneMap& map);
    Node* CloneAndPlace(const Node& original, Node* parent, const Vec2* worldPosition, float worldRotation);

    // Its address names a type among the kept objects.
    template <class T> static constexpr char kKeptType = 0;
    struct KeptObject {
        const char* type;
        std::unique_ptr<void, void (*)(void*)> object;
    };

    std::uint64_t serial_;
    // Made first and freed last: every object of the engine may hold ids of
    // its textures and pointers into its glyph caches.
    std::unique_ptr<TextureRegistry> textures_;
    std::unique_ptr<FontRasterizer> fontRasterizer_;
    std::vector<KeptObject> kept_;
    Clock clock_;
    Input input_;
    Input heldInput_;
    float requestedTimeScale_ = 1.f;
    bool gameHeld_ = false;
    float ambientRate_ = 0.f;
    double physicsAccumulator_ = 0.0;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<std::unique_ptr<Node>> templates_;
    std::vector<Component*> components_;  // update order: creation order
    bool componentsDirty_ = false;
    // The components of `components_` whose node is active in the hierarchy
    // and that are not destroyed, in creation order; enabled or not. Every
    // change bumps `activeVersion_`, so a pass over it finds its place again.
    std::vector<Listed> active_;
    std::uint64_t activeVersion_ = 0;
    std::uint64_t nextOrder_ = 1;
    std::vector<Component*> pendingAwake_;
    int building_ = 0;
    std::vector<NodeId> pendingDestroy_;
    // Kept lists of the outermost DestroyPending and DestroyNow.
    std::vector<NodeId> destroyBatch_;
    std::vector<Node*> destroyNodes_;
    int destroyDepth_ = 0;
    int destroyNowDepth_ = 0;

    std::vector<RoutineSlot> routines_;
    std::uint32_t nextRoutineId_ = 1;

    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::uint64_t sceneLoads_ = 0;
    std::string pendingScene_;
    bool hasPendingScene_ = false;

    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Fader> fader_;
    std::unique_ptr<Camera> camera_;
};

}  // namespace eng
