#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/platform/PlatformHost.h"
#include "engine/platform/Work.h"

namespace eng {

// The desktop's threads (a headless run has the same; DesktopHost starts its workers here): each worker is one
// thread, joined by Join or at the latest by its destructor. Null when the
// system refuses a thread.
[[nodiscard]] std::unique_ptr<Worker> StartThreadWorker(std::string_view name, std::function<void()> work);

// How many threads side-by-side work (the clips made at start) may use: the
// machine's cores, 1 to 8.
[[nodiscard]] std::size_t DesktopThreadCount();

// The threads of this machine for the game's background work (up to 8 side by
// side for synthesis), or none when `threads` is false.
[[nodiscard]] Work DesktopWork(bool threads);

}  // namespace eng
