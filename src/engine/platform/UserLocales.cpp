/*
 * Gathers locale names from the environment, or from the platform's list when no variable is set,
 * through one filter that drops repeats and names of no language.
 */
#include "engine/platform/UserLocales.h"

#include <algorithm>
#include <string_view>

namespace eng {

std::vector<std::string> UserLocales(const std::function<const char*(const char*)>& get,
                                     const std::vector<std::string>& platform) {
    std::vector<std::string> out;
    const auto add = [&out](std::string_view locale) {
        // The suffix is cut only for this test: "C.UTF-8" is dropped, while "de_DE.UTF-8" is
        // stored whole. Repeats are compared whole too, so "de" and "de_DE" both stay.
        const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
        if (name.empty() || name == "C" || name == "POSIX") return;
        if (std::find(out.begin(), out.end(), locale) == out.end()) out.emplace_back(locale);
    };
    const char* list = get("LANGUAGE");
    bool environmentSpeaks = list && *list;
    if (list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // LC_ALL overrides LC_MESSAGES, which overrides LANG: only the first set one is in force.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = get(variable);
        if (!value || !*value) continue;
        add(value);
        // Set even when add refused the value: LANG=C alone gives an empty list, without asking
        // the platform.
        environmentSpeaks = true;
        break;
    }
    if (!environmentSpeaks)
        for (const std::string& locale : platform) add(locale);
    return out;
}

}  // namespace eng
