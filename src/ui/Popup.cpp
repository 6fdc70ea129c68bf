#include "ui/Popup.h"
#include "ui/Motion.h"

#include "audio/SfxPlayer.h"
#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "engine/render/Image.h"
#include "engine/render/Transform2D.h"
#include "engine/render/UiLayout.h"
#include "fx/SpriteUtils.h"

using Pelwick::SpriteUtils;

namespace {

// How far the popup must rise for its lower edge to sit on the top edge of
// `canvas` (the whole screen when there is none), in its parent's units.
// False when the popup is not laid out by a canvas.
bool RiseToTopEdge(const eng::Node& popup, const eng::Node* canvas, float& rise) {
    eng::Rect screenTop = eng::UiLayout::CanvasFrame().rect;
    if (canvas && !eng::UiLayout::ScreenRect(*canvas, screenTop)) return false;
    eng::UiFrame parent;
    if (!popup.Parent() || !eng::UiLayout::FrameOf(*popup.Parent(), parent)) return false;
    eng::Transform2D screenToParent;
    if (!parent.toScreen.Invert(screenToParent)) return false;
    const eng::UiFrame frame = eng::UiLayout::ChildFrame(parent, popup);
    const float canvasTop = screenToParent.Apply({screenTop.x + screenTop.w * 0.5f, screenTop.y + screenTop.h}).y;
    const float pivot = screenToParent.Apply(frame.toScreen.Apply({0.f, 0.f})).y;
    // The rectangle's height x its pivot y lies between the pivot and the lower edge.
    const float pivotAboveLowerEdge = -frame.rect.y;
    rise = canvasTop - pivot + pivotAboveLowerEdge;
    return true;
}

}  // namespace

Popup::Popup(const Popup& other)
    : Component(other),
      canvas(other.canvas),
      shadeScreen(other.shadeScreen),
      popupOrigin(other.popupOrigin),
      popupTopPosition(other.popupTopPosition) {}

bool Popup::IsShown() const { return node().ActiveInHierarchy(); }

void Popup::Start() { Place(); }

void Popup::Place() {
    if (placed_) return;
    placed_ = true;
    eng::Node& self = node();
    popupOrigin = self.localPosition;
    float rise = 0.f;
    if (!RiseToTopEdge(self, canvas.Get(), rise)) rise = 0.f;
    popupTopPosition = {popupOrigin.x, popupOrigin.y + rise};
    self.localPosition = popupTopPosition;
}

void Popup::ShowPopup() {
    node().SetActive(true);
    SlideIn();
}

void Popup::SlideIn() {
    Place();
    eng::Tween::Kill(this);
    eng::Tween::LocalMoveY(this, popupOrigin.y, Motion::Seconds(SHOW_DURATION))
        .SetEase(eng::Ease::OutBack)
        .SetDelay(Motion::Seconds(SHOW_DELAY))
        .SetIgnoreTimeScale(true);
    if (!shadeScreen) return;
    eng::Tween::Kill(shadeScreen.Get());
    shadeScreen->node().SetActive(true);
    SpriteUtils::SetObjectAlpha(shadeScreen.Get(), 0.f);
    eng::Tween::Alpha(shadeScreen.Get(), SHADE_ALPHA, Motion::Seconds(SHADE_SHOW_DURATION))
        .SetEase(eng::Ease::OutBack)
        .SetDelay(Motion::Seconds(SHOW_DELAY))
        .SetIgnoreTimeScale(true);
}

void Popup::Hide() {
    Place();
    eng::Tween::Kill(this);
    eng::Tween slide = eng::Tween::LocalMoveY(this, popupTopPosition.y, Motion::Seconds(HIDE_DURATION))
                           .SetEase(eng::Ease::OutSine)
                           .SetIgnoreTimeScale(true);
    if (!shadeScreen) {
        // Without a shade to wait for, the slide itself ends the hide.
        slide.OnComplete([this] { OnHidden(); });
        return;
    }
    eng::Tween::Kill(shadeScreen.Get());
    eng::Tween::Alpha(shadeScreen.Get(), 0.f, Motion::Seconds(HIDE_DURATION))
        .SetEase(eng::Ease::OutBack)
        .SetIgnoreTimeScale(true)
        .OnComplete([this] { OnHidden(); });
}

void Popup::OnHidden() {
    node().SetActive(false);
    if (shadeScreen) shadeScreen->node().SetActive(false);
}

void Popup::PlayButtonSound() { SfxPlayer::PlayButton(); }
