/*
 * Paints a keyed picture on its first request and hands out the stored sprite afterwards. Get and
 * Still both go through Shared, which for Still also registers the painter for later repaints.
 * Pictures live with the current engine; the output scale is process-wide.
 */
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

const Sprite& Shared(const std::string& key, const std::function<Sprite()>& paint, bool still) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.sprites.find(key);
    if (it == store.sprites.end()) {
        // `paint` runs with the mutex held, so it must not call Get, Still or Count: std::mutex is
        // not recursive.
        it = store.sprites.emplace(key, paint()).first;
        TextureRegistry& registry = TextureRegistry::Instance();
        const TextureId id = it->second.texture;
        registry.SetLabel(id, key);
        // Shared art is finished once painted.
        if (Texture* texture = registry.Get(id)) {
            texture->KeepCoverageIfWhite();
            if (still)
                registry.MakeRepaintable(id, [paint, id, &registry] {
                    (void)paint();
                    if (Texture* again = registry.Get(id)) again->KeepCoverageIfWhite();
                });
        }
    }
    // Map entries stay put when others are inserted, so this reference outlives the lock.
    return it->second;
}
}  // namespace

const Sprite& SharedArt::Get(const std::string& key, const std::function<Sprite()>& paint) {
    return Shared(key, paint, false);
}

const Sprite& SharedArt::Still(const std::string& key, const std::function<Sprite()>& paint) {
    return Shared(key, paint, true);
}

std::size_t SharedArt::Count() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.sprites.size();
}

// A scale of 0.1 is stored as 0.25, and 2 as 1.
void SharedArt::SetOutputScale(float scale) { outputScale = std::clamp(scale, 0.25f, 1.f); }

float SharedArt::OutputScale() { return outputScale; }

}  // namespace eng
