#pragma once
#include <string>

namespace eng {

// Platform facts that come from SDL.
[[nodiscard]] std::string SdlPrefPath(const char* organisation, const char* app);
// The first preferred locale as "language" or "language_COUNTRY"; empty if none.
[[nodiscard]] std::string SdlPreferredLocale();
void SdlOpenUrl(const std::string& url);

}  // namespace eng
