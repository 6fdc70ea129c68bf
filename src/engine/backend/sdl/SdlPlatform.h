#pragma once
#include <string>
#include <vector>

namespace eng {

// Platform facts that come from SDL.
[[nodiscard]] std::string SdlPrefPath(const char* organisation, const char* app);
// SDL's preferred locales, most wanted first, as "language" or "language_COUNTRY".
[[nodiscard]] std::vector<std::string> SdlPreferredLocales();
void SdlOpenUrl(const std::string& url);

}  // namespace eng
