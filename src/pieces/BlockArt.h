#pragma once
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {
class Engine;
class Node;
}
class Block;
class Tetromino;

// The art of the blocks, drawn by our own code once per program run: seven
// glassy block sprites, each with its own colour and its own inner emblem
// (dot, diamond, triangle, plus, ring, square, cross) so that the types stay
// apart for players who do not tell the colours apart; a white glass gloss
// overlay; and the soft square of a trail. Also the templates the level and
// the tools clone them from.
class BlockArt {
public:
    static constexpr int TYPE_COUNT = 7;
    static constexpr int TEXTURE_SIZE = 128;  // pixels per block side
    static constexpr float GLOSS_FLASH_SECONDS = 0.3f;
    // Drawing order within the world's default layer.
    static constexpr int TRAIL_ORDER = 5;
    static constexpr int BLOCK_ORDER = 10;
    static constexpr int GLOSS_ORDER = 11;
    static constexpr int DESTROY_ORDER = 12;

    // Block type t shows BlockSprites()[t - 1]. Centred pivots.
    [[nodiscard]] static const std::vector<eng::Sprite>& BlockSprites();
    [[nodiscard]] static const eng::Sprite& GlossSprite();
    [[nodiscard]] static const eng::Sprite& TrailSprite();

    // A block template of the given cell size: the Block with its animator
    // clips, a "Sprite" child and a "Gloss" child, both centred on the cell,
    // and its destroy effect template.
    static Block* CreateBlockTemplate(eng::Engine& engine, float blockSize);
    // The effect object of a destroyed block: a sprite centred on its origin.
    static eng::Node* CreateDestroyEffectTemplate(eng::Engine& engine, float blockSize);
    // One trail square whose origin is the top-left corner of its cell.
    static eng::Node* CreateTrailBlockTemplate(eng::Engine& engine, float blockSize);
    static Tetromino* CreateTetrominoTemplate(eng::Engine& engine, const Block* blockPrefab);
};
