#pragma once
#include <nlohmann/json.hpp>

namespace app {

// "textures": what the texture registry holds (count, pixel bytes, and each
// texture's id, size and label), so a run can show that scene loads leave
// nothing behind.
void AddRenderState(nlohmann::json& dump);

}  // namespace app
