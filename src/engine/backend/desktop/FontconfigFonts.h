#pragma once
#include <string_view>

#include "engine/core/Result.h"
#include "engine/platform/PlatformHost.h"

namespace eng {

// Fonts as fontconfig finds them on a Linux desktop (both desktop platforms
// use it; the engine never sees fontconfig).
[[nodiscard]] Result<FontFile> FontconfigFindFont(std::string_view pattern);
[[nodiscard]] Result<FontFile> FontconfigFindStandIn(std::string_view coverage);

}  // namespace eng
