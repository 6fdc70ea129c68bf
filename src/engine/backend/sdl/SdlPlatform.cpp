/*
 * Thin wrappers that copy what SDL hands out into standard strings and free SDL's memory, so
 * callers own plain values.
 */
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

std::vector<std::string> SdlPreferredLocales() {
    std::vector<std::string> result;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return result;
    // The list ends at an entry with a null language; "de" with country "AT" becomes "de_AT".
    for (const SDL_Locale* l = locales; l->language; ++l)
        result.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
    SDL_free(locales);
    return result;
}

void SdlOpenUrl(const std::string& url) { SDL_OpenURL(url.c_str()); }

}  // namespace eng
