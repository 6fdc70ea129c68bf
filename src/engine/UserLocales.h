#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The user's languages as the system sets them, most wanted first: each entry
// of LANGUAGE (a colon-separated list), then LC_ALL, LC_MESSAGES and LANG.
// Empty values and the "C" and "POSIX" locales name no language and are left
// out, as are repeats. `get` reads one variable (nullptr when unset).
[[nodiscard]] std::vector<std::string> LocalesFromEnvironment(
    const std::function<const char*(const char*)>& get);
// The same, read from this process's environment.
[[nodiscard]] std::vector<std::string> LocalesFromEnvironment();

}  // namespace eng
