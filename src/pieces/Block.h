#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace eng {
class Engine;
class Node;
}

// One cell-sized square: a sprite chosen by its block type (1 to N, N being
// the number of sprites), a gloss overlay driven by the node's animator
// ("GlossOpaque", "GlossZeroAlpha", "GlossAnim") and a shrink-and-spin destroy
// effect. The block's origin is the top-left corner of its cell.
//
// Blocks are recycled through one pool per run (per engine: a later engine
// starts with empty pools, so no stale id of an earlier one can name one of
// its objects). The pool holds weak handles, so an entry whose object went
// with an earlier scene is skipped; the factory empties the pool when a level
// starts.
class Block : public eng::Behaviour<Block> {
public:
    struct Pools {
        int id = 0;  // names block objects "0", "1", ...
        std::vector<eng::NodeId> blockPool;
        // Destroy effects that have played, kept as scene roots, switched off,
        // for the next cleared block (weak handles, like blockPool).
        std::vector<eng::NodeId> effectPool;
        // Copies of the templates made ahead on a level's first frame,
        // switched off, taken in the order they were made where a new copy
        // would be made (weak handles): play then makes no objects at all.
        std::vector<eng::NodeId> spareBlocks;
        std::vector<eng::NodeId> spareEffects;
    };
    // An engine's pools, made at their first use and gone with it.
    [[nodiscard]] static Pools& PoolsOf(eng::Engine& engine);
    // The current engine's.
    [[nodiscard]] static Pools& RunPools();

    // Set in the scene. spriteObject is a child of the block.
    eng::Ref<eng::Node> spriteObject;
    const eng::Node* destroBlockPrefab = nullptr;
    std::vector<eng::Sprite> sprites;
    // Runs each time the gloss flash ends; kept after it has run.
    std::function<void()> onGlowPlayed;
    float blockSize = 0.72f;

    [[nodiscard]] int type() const { return _type; }

    // A block under `parent`: the first live pooled one, reset to the origin at
    // scale 1 and activated (its blockSize stays), or a new clone of the
    // template with the given size.
    static Block* Create(const Block& blockPrefab, eng::Node* parent, float size);

    void Initialize(int type);
    // 1 and N come half as often as each of the others.
    [[nodiscard]] int GetNextType() const;
    void SetGlowObjectActive(bool isActive);
    void PlayGlowEffect(std::function<void()> onComplete);
    // Called by the "GlossAnim" clip when it ends.
    void OnGlowEffectCompleted();
    void SetSpriteObjectActive(bool isActive);
    // Leaves a spinning, shrinking copy of the picture at the cell's centre
    // and returns the block to the pool at once.
    void PlayDestroyEffect();
    void Deactivate();

    // Makes `blocks` spare blocks of `blockPrefab` (size `size`) under
    // `parent` and `effects` spare destroy effects.
    static void MakeSpares(const Block& blockPrefab, eng::Node* parent, float size, int blocks, int effects);

private:
    void SetTrigger(const char* trigger);

    int _type = 0;
};
