#pragma once
#include "engine/backend/sdl/SdlPlatformHost.h"

namespace eng {

// Headless runs on the same desktop as the window, with SDL_ttf for text and
// PNG files for screenshots, but opens no link: a link asked for is only
// recorded (the state dump lists it).
class HeadlessPlatformHost final : public SdlPlatformHost {
public:
    using SdlPlatformHost::SdlPlatformHost;
    void OpenUrl(const std::string&) override {}
};

}  // namespace eng
