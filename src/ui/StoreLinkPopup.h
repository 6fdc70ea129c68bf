#pragma once
#include <string>

#include "engine/platform/Platform.h"
#include "ui/Popup.h"

// A popup that offers one store page: its open button opens the page and
// hides the popup in the same tap, its close button only hides it. Derived
// supplies the page as `static std::string Link()`.
template <class Derived>
class StoreLinkPopup : public PopupBehaviour<Derived> {
public:
    void Show() { this->ShowPopup(); }
    void OpenHandler() {
        Popup::PlayButtonSound();
        eng::Platform::OpenUrl(Derived::Link());
        this->Hide();
    }
    void CloseHandler() {
        Popup::PlayButtonSound();
        this->Hide();
    }
};
