/*
 * Runs the life of a board block and recycles both blocks and their destroy effects. Create looks
 * for a retired block first, then a spare made ahead by MakeSpares, and clones the prefab when
 * neither is left; Deactivate puts the block back in the pool. PlayDestroyEffect hands the visible
 * ending to a separate effect object, so the block itself can be retired at once, while the effect
 * returns to its own pool when its tween ends. The pools belong to the engine and hold node ids
 * rather than pointers, so an entry whose object has gone is noticed and dropped.
 */
#include "pieces/Block.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float DESTROY_SPIN_DEGREES = 45.f;
constexpr float DESTROY_DURATION = 0.4f;

// Takes the first pooled block whose object still lives; dead entries (their
// scene is gone) are dropped on the way.
Block* TakeFromPool(eng::Engine& engine) {
    std::vector<eng::NodeId>& pool = Block::PoolsOf(engine).blockPool;
    while (!pool.empty()) {
        // The id leaves the pool before it is checked, so a dead entry is met once and a live
        // block cannot be handed out twice.
        const eng::NodeId handle = pool.front();
        pool.erase(pool.begin());
        eng::Node* node = engine.Find(handle);
        if (!node || node->IsDestroyed()) continue;
        if (Block* block = node->GetComponent<Block>()) return block;
    }
    return nullptr;
}

// The first spare of `spares` that still lives, removed from the list.
eng::Node* TakeSpare(std::vector<eng::NodeId>& spares, eng::Engine& engine) {
    // Counts the dead entries passed over plus the one chosen, so a single erase removes them
    // together: with two dead ids before a live one, taken ends at 3.
    std::size_t taken = 0;
    eng::Node* node = nullptr;
    while (taken < spares.size() && !node) {
        eng::Node* n = engine.Find(spares[taken++]);
        if (n && !n->IsDestroyed()) node = n;
    }
    spares.erase(spares.begin(), spares.begin() + static_cast<std::ptrdiff_t>(taken));
    return node;
}

// A played destroy effect of this engine, or null; it is still switched off.
eng::Node* TakeEffectFromPool(eng::Engine& engine) {
    std::vector<eng::NodeId>& pool = Block::PoolsOf(engine).effectPool;
    while (!pool.empty()) {
        const eng::NodeId handle = pool.back();
        pool.pop_back();
        eng::Node* node = engine.Find(handle);
        if (node && !node->IsDestroyed()) return node;
    }
    return nullptr;
}
}  // namespace

Block::Pools& Block::PoolsOf(eng::Engine& engine) { return engine.Kept<Pools>(); }

Block::Pools& Block::RunPools() { return PoolsOf(eng::Engine::Current()); }

Block* Block::Create(const Block& blockPrefab, eng::Node* parent, float size) {
    eng::Engine& engine = blockPrefab.node().engine();
    Pools& pools = PoolsOf(engine);
    Block* block = TakeFromPool(engine);
    eng::Node* spare = block ? nullptr : TakeSpare(pools.spareBlocks, engine);
    // A spare has not been in play yet, so unlike a pooled block it needs no reset of position and
    // scale.
    if (spare) {
        spare->SetParent(parent);
        spare->SetActive(true);
        block = spare->GetComponent<Block>();
        block->blockSize = size;
    } else if (!block) {
        eng::Node* copy = engine.Instantiate(blockPrefab.node(), parent);
        block = copy->GetComponent<Block>();
        block->blockSize = size;
    } else {
        eng::Node& n = block->node();
        n.SetParent(parent);
        n.localPosition = {0.f, 0.f};
        n.localScale = {1.f, 1.f};
        n.SetActive(true);
    }
    // The number grows with each call, so a reused block gets a new name too.
    block->node().SetName(std::to_string(pools.id));
    ++pools.id;
    return block;
}

void Block::Initialize(int type) {
    _type = type;
    // The empty test also protects the clamp below: with no sprites its upper bound would be -1,
    // under the lower bound of 0.
    if (spriteObject && !sprites.empty()) {
        // A type outside 1..N (a damaged save) shows the nearest sprite rather than reading past the list.
        const int index = std::clamp(type - 1, 0, static_cast<int>(sprites.size()) - 1);
        if (auto* renderer = spriteObject->GetComponent<eng::SpriteRenderer>())
            renderer->sprite = sprites[static_cast<std::size_t>(index)];
    }
    SetGlowObjectActive(false);
}

// Scales a random value to 0..n-1, rounds it and adds 1 to get a type as Initialize expects it.
// With 5 sprites, 0.3 gives 1.2, rounds to 1 and yields type 2. The two end types each cover half
// the range of a middle one: type 1 ends at 0.125, type 2 at 0.375.
int Block::GetNextType() const {
    const int n = static_cast<int>(sprites.size());
    const float r = eng::Random::Value();
    // nearbyint under the default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(r * static_cast<float>(n - 1))) + 1;
}

void Block::SetGlowObjectActive(bool isActive) { SetTrigger(isActive ? "GlossOpaque" : "GlossZeroAlpha"); }

void Block::PlayGlowEffect(std::function<void()> onComplete) {
    SetTrigger("GlossAnim");
    // Replaces the callback of an earlier glow. It stays set after it has run, until the next call
    // here.
    onGlowPlayed = std::move(onComplete);
}

void Block::OnGlowEffectCompleted() {
    if (onGlowPlayed) onGlowPlayed();
}

void Block::SetSpriteObjectActive(bool isActive) {
    if (spriteObject) spriteObject->SetActive(isActive);
}

void Block::PlayDestroyEffect() {
    eng::Node& self = node();
    if (destroBlockPrefab) {
        eng::Sprite sprite;
        if (spriteObject)
            if (auto* renderer = spriteObject->GetComponent<eng::SpriteRenderer>()) sprite = renderer->sprite;
        const eng::Vec2 p = self.WorldPosition();
        // Shifts by half a block along +x and -y: a block of size 2 at (3, 5) puts its effect at
        // (4, 4).
        const eng::Vec2 at{p.x + blockSize * 0.5f, p.y - blockSize * 0.5f};
        // A played effect is reused: a row clear then builds no objects. It
        // goes last among the parent's children, where a new copy would.
        eng::Node* effect = TakeEffectFromPool(self.engine());
        if (!effect) effect = TakeSpare(PoolsOf(self.engine()).spareEffects, self.engine());
        if (effect) {
            effect->SetParent(self.Parent());
            // The previous run left a reused effect shrunk to zero and turned, so scale and
            // rotation must be restored before it is shown.
            effect->localScale = destroBlockPrefab->localScale;
            effect->SetWorldPosition(at);
            effect->SetWorldRotation(0.f);
            effect->SetActive(true);
        } else {
            effect = self.engine().Instantiate(*destroBlockPrefab, self.Parent(), at, 0.f);
        }
        if (auto* renderer = effect->GetComponentInChildren<eng::SpriteRenderer>()) renderer->sprite = sprite;
        eng::Tween::RotateZ(effect, DESTROY_SPIN_DEGREES, DESTROY_DURATION);
        // The tween's end captures the id, not the node pointer, because the effect may be
        // destroyed before then; Find then gives null and nothing is pooled.
        const eng::NodeId effectId = effect->Id();
        eng::Engine* engine = &self.engine();
        eng::Tween::Scale(effect, {0.f, 0.f}, DESTROY_DURATION).OnComplete([engine, effectId] {
            eng::Node* n = engine->Find(effectId);
            if (!n) return;
            n->SetActive(false);
            n->SetParent(nullptr);
            // Pooled when the shrinking ends and not before, so an effect still playing cannot be
            // picked for another block.
            PoolsOf(*engine).effectPool.push_back(effectId);
        });
    }
    // Runs without an effect prefab too, so the block is retired either way.
    Deactivate();
}

void Block::Deactivate() {
    // Stops tweens still running on the block, which could otherwise go on changing it after
    // Create hands it out again.
    eng::Tween::Kill(&node());
    node().SetActive(false);
    std::vector<eng::NodeId>& blockPool = PoolsOf(node().engine()).blockPool;
    // Deactivating a block twice must not list it twice, or two Create calls could return the same
    // object.
    if (std::find(blockPool.begin(), blockPool.end(), nodeId()) == blockPool.end()) blockPool.push_back(nodeId());
}

void Block::MakeSpares(const Block& blockPrefab, eng::Node* parent, float size, int blocks, int effects) {
    eng::Engine& engine = blockPrefab.node().engine();
    Pools& pools = PoolsOf(engine);
    std::vector<eng::NodeId>& spareBlocks = pools.spareBlocks;
    std::vector<eng::NodeId>& blockPool = pools.blockPool;
    std::vector<eng::NodeId>& spareEffects = pools.spareEffects;
    std::vector<eng::NodeId>& effectPool = pools.effectPool;
    // A negative count is taken as 0 before the cast, which would otherwise turn it into a huge
    // size; the loops below then make nothing.
    spareBlocks.reserve(spareBlocks.size() + static_cast<std::size_t>(std::max(blocks, 0)));
    // Every block may end up in the pool at once.
    blockPool.reserve(blockPool.size() + static_cast<std::size_t>(std::max(blocks, 0)));
    for (int i = 0; i < blocks; ++i) {
        eng::Node* copy = engine.Instantiate(blockPrefab.node(), parent);
        copy->GetComponent<Block>()->blockSize = size;
        copy->SetActive(false);
        spareBlocks.push_back(copy->Id());
    }
    if (!blockPrefab.destroBlockPrefab) return;
    spareEffects.reserve(spareEffects.size() + static_cast<std::size_t>(std::max(effects, 0)));
    // Room for the played effects too, so returning them during play need not grow the vector.
    effectPool.reserve(effectPool.size() + static_cast<std::size_t>(std::max(effects, 0)));
    for (int i = 0; i < effects; ++i) {
        // Effects wait without a parent; PlayDestroyEffect gives each one the parent of the block
        // it replaces.
        eng::Node* copy = engine.Instantiate(*blockPrefab.destroBlockPrefab, nullptr);
        copy->SetActive(false);
        spareEffects.push_back(copy->Id());
    }
}

void Block::SetTrigger(const char* trigger) {
    // A block without an Animator ignores the trigger, so the glow methods can be called on it all
    // the same.
    if (auto* animator = node().GetComponent<eng::Animator>()) animator->SetTrigger(trigger);
}
