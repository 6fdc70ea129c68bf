#pragma once
#include <nlohmann/json.hpp>

namespace app {

// Adds `signIn` and `store` to the dump's `services` object. Built from the
// main thread's mirror of the store, never from the store itself.
void AddServicesStore(nlohmann::json& services);

}  // namespace app
