#pragma once
#include "engine/core/Math.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng
class FlyingRects;
class Informer;
class RoundCounter;
class SpeedChanger;
class TutorialPopup;

namespace scenes {

// The level's overlays and its speed panel, built as the level scene places
// them. Positions are logical pixels from the centre of the parent's
// rectangle; parents are nodes of an interface canvas.
struct LevelParts {
    // The components' own defaults (5 s halves, a 1 s hold) suit no player:
    // a hint lasts 2 x 0.6 + 1.3 = 2.5 s and the count-down 3 x (2 x 0.3 +
    // 0.2) = 2.4 s.
    static constexpr float INFORMER_HALF_DURATION = 0.6f;
    static constexpr float INFORMER_CENTER_DELAY = 1.3f;
    static constexpr float COUNTER_HALF_DURATION = 0.3f;
    static constexpr float COUNTER_CENTER_DELAY = 0.2f;
    // Draws the tutorial above the level's head-up display and below the
    // pause panel, so a pause during the tutorial can still be resumed.
    static constexpr int TUTORIAL_SORTING_ORDER = 5;

    // A banner that rises through `target`, with its sound; its text follows
    // the language's font.
    static Informer* BuildInformer(eng::Node* parent, eng::Vec2 target);
    // Big numbers that rise through `target`, with their sound; hidden until
    // a count starts.
    static RoundCounter* BuildRoundCounter(eng::Node* parent, eng::Vec2 target);
    // A bar of `segmentCount` segments, green at the slow end to red at the
    // fast one. `flyingRects` may be null.
    static SpeedChanger* BuildSpeedChanger(eng::Node* parent, eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size,
                                           FlyingRects* flyingRects, int segmentCount = 10);
    // Its own canvas, shade and popup with the three rules and the start
    // button `buttonTutorialStart`; all hidden until Show.
    static TutorialPopup* BuildTutorialPopup(eng::Engine& engine, int sortingOrder = TUTORIAL_SORTING_ORDER);
};

}  // namespace scenes
