#include "engine/render/SharedArt.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/render/TextureRegistry.h"

namespace eng {
namespace {
struct Store {
    std::mutex mutex;
    std::map<std::string, Sprite, std::less<>> sprites;
};

std::atomic<float> outputScale{1.f};

Store& TheStore() { return Engine::Current().Kept<Store>(); }
}  // namespace

const Sprite& SharedArt::Get(const std::string& key, const std::function<Sprite()>& paint) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.sprites.find(key);
    if (it == store.sprites.end()) {
        it = store.sprites.emplace(key, paint()).first;
        TextureRegistry::Instance().SetLabel(it->second.texture, key);
        // Shared art is finished once painted.
        if (Texture* texture = Texture::Get(it->second.texture)) texture->KeepCoverageIfWhite();
    }
    return it->second;
}

std::size_t SharedArt::Count() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.sprites.size();
}

void SharedArt::SetOutputScale(float scale) { outputScale = std::clamp(scale, 0.25f, 1.f); }

float SharedArt::OutputScale() { return outputScale; }

}  // namespace eng
