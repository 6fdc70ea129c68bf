#pragma once
#include <memory>

#include "engine/backend/desktop/DesktopHost.h"

namespace eng {

// The desktop with a window: SDL gives the data folder, the desktop's own
// language list and opens links; SDL_ttf draws text.
class SdlPlatformHost : public DesktopHost {
public:
    explicit SdlPlatformHost(Options options);
    ~SdlPlatformHost() override;

    [[nodiscard]] std::string DefaultDataDir() override;
    [[nodiscard]] std::unique_ptr<FontRasterizer> MakeRasterizer() override;
    void OpenUrl(const std::string& url) override;

protected:
    [[nodiscard]] std::vector<std::string> SystemLanguages() override;
};

}  // namespace eng
