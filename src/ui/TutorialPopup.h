#pragma once
#include <functional>

#include "ui/Popup.h"

// Explains the rules before a round; closing it starts play. Its canvas is
// shown with it and hidden again once it has slid away.
class TutorialPopup : public PopupBehaviour<TutorialPopup> {
public:
    // Run when the player closes the popup.
    std::function<void()> onClosed;

    void Show(std::function<void()> onClosedAction);
    // Bound to the start button: plays the button sound, hides the popup and
    // runs onClosed at once, so play begins while the popup slides away.
    void StartHandler();

protected:
    void OnHidden() override;
};
