#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>

namespace eng {

std::string SdlPrefPath(const char* organisation, const char* app) {
    char* path = SDL_GetPrefPath(organisation, app);
    if (!path) return {};
    std::string result(path);
    SDL_free(path);
    return result;
}

std::string SdlPreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string result;
    if (locales[0].language) {
        result = locales[0].language;
        if (locales[0].country) result += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return result;
}

void SdlOpenUrl(const std::string& url) { SDL_OpenURL(url.c_str()); }

}  // namespace eng
