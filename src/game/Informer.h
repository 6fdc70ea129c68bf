#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "game/InformerColor.h"

namespace eng {
class AudioClip;
class Image;
class Label;
}  // namespace eng

// The message banner of the level: one short, already translated message at
// a time flies in from `enterPoint` to `targetPoint` while it fades in (and
// grows from `fadeScale`), holds for `centerDelay`, and flies on to
// `exitPoint` while it fades out. A message asked for while another is on its
// way is dropped, not queued. Its tweens run on game time, so a pause holds
// them; the game field resets the informer when it pauses.
class Informer : public eng::Behaviour<Informer> {
public:
    // Played on the informer's own audio source as a message comes in; none: silent.
    const eng::AudioClip* informerSound = nullptr;
    float halfDuration = 5.f;  // seconds of the entry and of the exit
    float centerDelay = 1.f;   // seconds the message holds at the target
    // Positions relative to the informer's parent.
    eng::Vec2 enterPoint;
    eng::Vec2 targetPoint;
    eng::Vec2 exitPoint;
    // Scale at entry and exit; the zero vector turns scaling off.
    eng::Vec2 fadeScale;
    eng::Ref<eng::Image> background;
    eng::Ref<eng::Label> textField;

    void Show(std::string_view text, InformerColor color);
    // Stops and hides the message at once.
    void Reset();
    [[nodiscard]] bool IsShowing() const { return isShowing; }

protected:
    void Start() override;

private:
    void StartExit();
    [[nodiscard]] bool Scales() const { return fadeScale != eng::Vec2{}; }

    std::map<InformerColor, eng::Color> colorMap{
        {InformerColor::Yellow, eng::Color{0.9607844f, 0.7960785f, 0.1529412f, 1.f}},
        {InformerColor::Green, eng::Color{0.4235294f, 0.8470589f, 0.227451f, 1.f}},
    };
    bool isShowing = false;
};
