/*
 * Collects locale names from environment variables, in order of preference, through a reader
 * function the caller passes in; the overload without arguments passes one that uses the process
 * environment.
 */
#include "engine/UserLocales.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace eng {

std::vector<std::string> LocalesFromEnvironment(const std::function<const char*(const char*)>& get) {
    std::vector<std::string> out;
    const auto add = [&out](std::string_view locale) {
        // Encoding and modifier are cut only for this test: "C.UTF-8" is dropped as "C", but
        // "de_DE.UTF-8" is stored whole and counts as different from "de_DE".
        const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
        if (name.empty() || name == "C" || name == "POSIX") return;
        if (std::find(out.begin(), out.end(), locale) == out.end()) out.emplace_back(locale);
    };
    if (const char* list = get("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            // Empty entries, as in "de::fr", reach `add` and are dropped there.
            const std::size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = get(variable)) add(value);
    return out;
}

std::vector<std::string> LocalesFromEnvironment() {
    return LocalesFromEnvironment([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

}  // namespace eng
