/*
 * Lists the textures held by the process-wide registry, which is why no engine is passed in. The
 * totals come from the registry's own counters, not from summing the list.
 */
#include "app/dump/RenderDump.h"

#include "engine/render/TextureRegistry.h"

namespace app {

void AddRenderState(nlohmann::json& dump) {
    const eng::TextureRegistry& registry = eng::TextureRegistry::Instance();
    nlohmann::json list = nlohmann::json::array();
    for (const eng::TextureRegistry::Entry& e : registry.List())
        list.push_back({{"id", e.id}, {"width", e.width}, {"height", e.height}, {"label", e.label}});
    dump["textures"] = {{"count", registry.LiveCount()}, {"bytes", registry.LiveBytes()}, {"list", std::move(list)}};
}

}  // namespace app
