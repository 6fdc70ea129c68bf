/*
 * Builds a scene that shows tweens, text, a button and sound working together. Five coloured
 * blocks move on game time and a white one on real time, so a pause shows the difference between
 * them. The canvas labels are made first, then handed to an EngineDemo component, which updates
 * them from then on. The button reaches that component through a listener, added once its pointers
 * are set.
 */
#include "scenes/EngineDemoScene.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/audio/Synth.h"
#include "engine/anim/Tween.h"
#include "engine/render/Button.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/SceneKit.h"
#include "scenes/EngineDemo.h"

namespace scenes {
namespace {
// Built on the first call and kept until the program ends, so the address handed to the component
// stays valid. The tone falls from 1320 to 880 Hz.
const eng::AudioClip& ClickClip() {
    static const eng::AudioClip clip = [] {
        eng::Tone tick;
        tick.wave = eng::Wave::Triangle;
        tick.frequency = 1320.f;
        tick.endFrequency = 880.f;
        tick.duration = 0.03f;
        tick.envelope = {0.002f, 0.04f, 0.2f, 0.05f};
        tick.volume = 0.6f;
        return eng::Synth(0.15f).Add(tick).Normalize(0.7f).ToClip("demo-click");
    }();
    return clip;
}
}  // namespace

void BuildEngineDemoScene(eng::Engine& engine) {
    using eng::Vec2;
    // 96 pixels at 96 / 0.72, about 133.3 pixels per unit, make a block 0.72 units wide.
    const eng::Sprite square = SceneKit::RoundedSquareSprite(96, 18.f, 96.f / 0.72f);
    constexpr std::array<eng::Color, 5> kColours = {
        eng::Color::Rgb255(239, 83, 80), eng::Color::Rgb255(255, 183, 77), eng::Color::Rgb255(129, 199, 132),
        eng::Color::Rgb255(79, 195, 247), eng::Color::Rgb255(186, 104, 200)};

    // Blocks riding game-time tweens: they stop when P pauses the game.
    for (int i = 0; i < 5; ++i) {
        eng::Node* block = engine.CreateNode("block" + std::to_string(i));
        auto* sprite = block->AddComponent<eng::SpriteRenderer>();
        sprite->sprite = square;
        sprite->color = kColours[static_cast<std::size_t>(i)];
        // The blocks stand 1.6 apart, from x -3.2 to 3.2, which leaves 0.88 between neighbours
        // before they turn.
        block->localPosition = {-3.2f + i * 1.6f, 2.5f};
        // Each block takes 0.15 seconds longer than the one before, from 1.2 to 1.8, so they drift
        // out of step. The loop count of -1 repeats without end.
        eng::Tween::LocalMoveY(block, -1.5f, 1.2f + 0.15f * i).SetEase(eng::Ease::InOutSine).SetLoopsPingPong(-1);
        eng::Tween::RotateZ(block, 90.f, 1.6f).SetEase(eng::Ease::InOutQuad).SetLoopsPingPong(-1);
    }
    // One that runs on real time and keeps moving while paused.
    eng::Node* realTimeBlock = engine.CreateNode("realTimeBlock");
    auto* realSprite = realTimeBlock->AddComponent<eng::SpriteRenderer>();
    realSprite->sprite = square;
    realSprite->color = eng::Color::White;
    realTimeBlock->localPosition = {-3.6f, -4.2f};
    eng::Tween::LocalMove(realTimeBlock, {3.6f, -4.2f}, 2.f)
        .SetEase(eng::Ease::InOutCubic)
        .SetLoopsPingPong(-1)
        .SetIgnoreTimeScale(true);

    eng::Node* canvas = SceneKit::Canvas(engine, "canvas");
    SceneKit::Text(canvas, "title", {0.5f, 1.f}, {0.f, -170.f}, {1000.f, 140.f}, "Vitrell Blocks", 96);
    eng::Label* clock = SceneKit::Text(canvas, "clockText", {0.5f, 1.f}, {0.f, -330.f}, {1000.f, 100.f}, "", 64);
    eng::Label* state = SceneKit::Text(canvas, "stateText", {0.5f, 1.f}, {0.f, -430.f}, {1000.f, 80.f},
                                       "Running (P pauses)", 44);
    eng::Label* clicks = SceneKit::Text(canvas, "clickText", {0.5f, 0.f}, {0.f, 420.f}, {1000.f, 80.f},
                                        "Clicks: 0", 44);
    eng::Button* button = SceneKit::ButtonWithText(canvas, "buttonDemo", {0.5f, 0.f}, {0.f, 260.f},
                                                   {520.f, 150.f}, eng::Color::Rgb255(63, 81, 181), "Click", 60);

    eng::Node* demoNode = engine.CreateNode("engineDemo");
    auto* demo = demoNode->AddComponent<EngineDemo>();
    demo->clockLabel = clock;
    demo->stateLabel = state;
    demo->clickLabel = clicks;
    demo->clickSource = demoNode->AddComponent<eng::AudioSource>();
    demo->clickSource->outputGroup = "effectsVol";
    demo->clickClip = &ClickClip();
    // The listener holds the component as a plain pointer, so the demo node must live as long as
    // the button can be clicked.
    button->AddListener([demo] { demo->OnButtonClicked(); });
}

}  // namespace scenes
