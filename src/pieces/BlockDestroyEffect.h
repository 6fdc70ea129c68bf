#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class CrackBlock;

// A shatter effect for one block: its picture split into crack pieces that
// fall, spin, light up and shrink one after the other, about 0.05 s apart;
// then the effect object removes itself. Everything runs in game time.
class BlockDestroyEffect : public eng::Behaviour<BlockDestroyEffect> {
public:
    std::vector<eng::Ref<CrackBlock>> blocks;

    static constexpr float FALL_DISTANCE = 2.5f;
    static constexpr float PIECE_SECONDS = 0.3f;
    static constexpr float GLOSS_SECONDS = 0.2f;
    static constexpr float PIECE_STAGGER = 0.05f;
    static constexpr float MAX_EXTRA_DELAY = 0.1f;

    // Shows `sprite` on every piece (each its own region of it) and runs the
    // shatter. The object goes once the last piece's nominal start plus its
    // run has passed: with four pieces, 0.5 s after this call.
    void Play(const eng::Sprite& sprite);
    [[nodiscard]] float Lifetime() const;

    // The part of a sprite's picture given in 0..1 of it, y up from its
    // bottom, centred on its own middle.
    [[nodiscard]] static eng::Sprite Part(const eng::Sprite& sprite, const eng::Rect& region);
};
