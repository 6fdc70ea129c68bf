#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class SpriteRenderer;
}  // namespace eng

// One crack piece of a BlockDestroyEffect: its picture and the gloss overlay
// that lights it up. `region` is the part of the shattered block's picture
// the piece shows, in 0..1 of the picture (x, y its bottom-left corner), so
// that the pieces together make up the whole block.
class CrackBlock : public eng::Behaviour<CrackBlock> {
public:
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    eng::Ref<eng::Node> gloss;  // has a sprite renderer of its own
    eng::Rect region{0.f, 0.f, 1.f, 1.f};
};
