/*
 * Fills in the desktop host's platform hooks by passing each call to an SDL helper function. It
 * adds no state of its own: the folder names come from the options handed to DesktopHost at
 * construction.
 */
#include "engine/backend/sdl/SdlPlatformHost.h"

#include "engine/backend/sdl/SdlFontRasterizer.h"
#include "engine/backend/sdl/SdlPlatform.h"

namespace eng {

SdlPlatformHost::SdlPlatformHost(Options options)
    : DesktopHost(std::move(options)) {}

SdlPlatformHost::~SdlPlatformHost() = default;

std::string SdlPlatformHost::DefaultDataDir() {
    return SdlPrefPath(options().organisation.c_str(), options().app.c_str());
}

std::unique_ptr<FontRasterizer> SdlPlatformHost::MakeRasterizer() { return MakeSdlFontRasterizer(); }

void SdlPlatformHost::OpenUrl(const std::string& url) { SdlOpenUrl(url); }

std::vector<std::string> SdlPlatformHost::SystemLanguages() { return SdlPreferredLocales(); }

}  // namespace eng
