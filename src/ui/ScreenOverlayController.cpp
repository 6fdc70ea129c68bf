#include "ui/ScreenOverlayController.h"

#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "engine/render/Image.h"
#include "fx/SpriteUtils.h"

void ScreenOverlayController::Start() {
    if (eng::Node* c = canvas.Get()) c->SetActive(false);
}

void ScreenOverlayController::Show() {
    if (isShowing) return;
    isShowing = true;
    if (eng::Node* c = canvas.Get()) c->SetActive(true);
    eng::Image* overlay = screenOverlay.Get();
    if (!overlay) return;
    eng::Tween::Kill(overlay);
    Pelwick::SpriteUtils::SetObjectAlpha(overlay, 0.f);
    // The first step lands inside this call: an overlay at opacity 0 on the
    // next frame would read as already hidden and switch itself off.
    eng::Tween::Alpha(overlay, maxAlpha, duration).SetIgnoreTimeScale(true).ApplyNow();
}

void ScreenOverlayController::Hide() {
    eng::Image* overlay = screenOverlay.Get();
    if (!overlay) return;
    eng::Tween::Kill(overlay);
    eng::Tween::Alpha(overlay, 0.f, duration).SetIgnoreTimeScale(true);
}

void ScreenOverlayController::Update() {
    const eng::Image* overlay = screenOverlay.Get();
    if (!overlay || overlay->color.a != 0.f) return;
    isShowing = false;
    if (eng::Node* c = canvas.Get(); c && c->ActiveSelf()) c->SetActive(false);
}
