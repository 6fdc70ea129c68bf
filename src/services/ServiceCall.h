#pragma once
#include <functional>
#include <optional>
#include <string>

namespace svc {

// Starts a request to a provider. A provider that cannot even start one
// throws (GameServices.h, Ads.h); the game catches that here and nowhere
// else, and gets back why, so each caller decides what a request that never
// started means instead of crashing or silently losing it.
[[nodiscard]] std::optional<std::string> TryStart(const std::function<void()>& request);

}  // namespace svc
