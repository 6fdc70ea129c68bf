/*
 * Looks a key up by linear scan; the first equal key wins, and the result points into the table
 * itself.
 */
#include "localization/Strings.h"

#include <algorithm>

const std::string* Strings::Find(std::string_view key) const {
    auto it = std::find_if(translations.begin(), translations.end(), [key](const auto& e) { return e.first == key; });
    return it == translations.end() ? nullptr : &it->second;
}
