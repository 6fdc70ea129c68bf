#include "ui/TutorialPopup.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "fx/SpriteUtils.h"

void TutorialPopup::Show(std::function<void()> onClosedAction) {
    onClosed = std::move(onClosedAction);
    if (canvas) canvas->SetActive(true);
    node().SetActive(true);
    if (shadeScreen) shadeScreen->node().SetActive(true);
    SlideIn();
}

void TutorialPopup::StartHandler() {
    PlayButtonSound();
    Hide();
    // A copy: the action may show the popup again and replace onClosed.
    const std::function<void()> action = onClosed;
    if (action) action();
}

void TutorialPopup::OnHidden() {
    Popup::OnHidden();
    if (canvas) canvas->SetActive(false);
    // The shade rests at its showing opacity, as the scene made it.
    Pelwick::SpriteUtils::SetObjectAlpha(shadeScreen.Get(), SHADE_ALPHA);
}
