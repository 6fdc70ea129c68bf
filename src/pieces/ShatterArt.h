#pragma once

namespace eng {
class Engine;
class Node;
}  // namespace eng

// Templates of the one-shot block effects, drawn from the block art.
struct ShatterArt {
    static constexpr int PIECES_PER_SIDE = 2;

    // A BlockDestroyEffect whose crack pieces are the quarters of a block of
    // `blockSize`, each with its part of the gloss, centred on the origin.
    static eng::Node* CreateShatterTemplate(eng::Engine& engine, float blockSize);
    // A soft ring that widens and fades once (its animator's "Burst" clip,
    // started by the clone's creator) and then removes itself.
    static eng::Node* CreateBurstTemplate(eng::Engine& engine, float size);
    static constexpr float BURST_SECONDS = 0.35f;
};
