#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The user's languages as the system ranks them, most wanted first: each
// entry of LANGUAGE (a colon-separated list), then the locale in force for
// messages, which is the first set of LC_ALL, LC_MESSAGES and LANG (one that
// is set decides, even as "C"). Only where none of the four is set, as on
// systems that keep the languages elsewhere, does `platform` (the desktop's
// own list) count. Empty values and the "C" and "POSIX" locales name no
// language and are left out, as are repeats. `get` reads one variable
// (nullptr when unset); the platform passes its environment.
[[nodiscard]] std::vector<std::string> UserLocales(const std::function<const char*(const char*)>& get,
                                                   const std::vector<std::string>& platform);

}  // namespace eng
