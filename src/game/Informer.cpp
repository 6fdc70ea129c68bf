/*
 * Fades one message in while it slides from enterPoint to targetPoint, holds it for centerDelay,
 * then fades it out towards exitPoint. Show starts the entry, whose finished move calls StartExit;
 * the end of the exit move clears isShowing. Until then further messages are dropped, unless Reset
 * cuts the current one short.
 */
#include "game/Informer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "fx/SpriteUtils.h"

using Pelwick::SpriteUtils;

void Informer::Start() {
    // A hint of any language fits, so showing one allocates nothing.
    if (textField) textField->text.reserve(128);
    Reset();
}

void Informer::Reset() {
    // Killed on both targets, since the background's fade runs on its own; a leftover move could
    // otherwise start an exit or clear isShowing under a later message.
    eng::Tween::Kill(this);
    eng::Tween::Kill(background.Get());
    SpriteUtils::SetObjectAlpha(textField.Get(), 0.f);
    SpriteUtils::SetObjectAlpha(background.Get(), 0.f);
    isShowing = false;
}

void Informer::Show(std::string_view text, InformerColor color) {
    if (isShowing) return;
    Reset();
    isShowing = true;
    if (textField) {
        textField->text.assign(text);
        // Transparent until the fade-in's first step, which may come a frame later.
        textField->SetColor(colorMap[color].WithAlpha(0.f));
    }

    eng::Tween::Value(this, 0.f, 1.f, halfDuration, [this](float a) { SpriteUtils::SetObjectAlpha(textField.Get(), a); })
        .SetEase(eng::Ease::OutCirc);
    eng::Tween::Alpha(background.Get(), 1.f, halfDuration).SetEase(eng::Ease::OutCirc);
    node().localPosition = enterPoint;
    eng::Tween::LocalMove(this, targetPoint, halfDuration).SetEase(eng::Ease::OutCirc).OnComplete([this] {
        StartExit();
    });
    if (Scales()) {
        node().localScale = fadeScale;
        eng::Tween::Scale(this, {1.f, 1.f}, halfDuration).SetEase(eng::Ease::OutCirc);
    }
    if (informerSound)
        if (auto* source = node().GetComponent<eng::AudioSource>()) source->PlayOneShot(*informerSound);
}

void Informer::StartExit() {
    eng::Tween::Value(this, 1.f, 0.f, halfDuration, [this](float a) { SpriteUtils::SetObjectAlpha(textField.Get(), a); })
        .SetEase(eng::Ease::InCirc)
        .SetDelay(centerDelay);
    eng::Tween::Alpha(background.Get(), 0.f, halfDuration).SetEase(eng::Ease::InCirc).SetDelay(centerDelay);
    // The fades share this move's delay and length, so isShowing clears as they end: with
    // halfDuration 0.5 and centerDelay 1, that is 2 s after Show.
    eng::Tween::LocalMove(this, exitPoint, halfDuration)
        .SetEase(eng::Ease::InCirc)
        .SetDelay(centerDelay)
        .OnComplete([this] { isShowing = false; });
    if (Scales()) eng::Tween::Scale(this, fadeScale, halfDuration).SetEase(eng::Ease::InCirc).SetDelay(centerDelay);
}
