/*
 * Lets the first object to wake under a key claim it and outlive scene loads, while a later
 * claimant destroys its own object.
 */
#include "engine/core/DontDestroy.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace eng {

const std::string& DontDestroy::Key() const { return key.empty() ? node().Name() : key; }

DontDestroy* DontDestroy::Holder(const Engine& engine, const std::string& key) {
    std::vector<DontDestroy*> all;
    engine.FindComponents(all);
    for (DontDestroy* d : all)
        if (d->kept_ && !d->node().IsDestroyed() && d->Key() == key) return d;
    return nullptr;
}

void DontDestroy::Awake() {
    if (Holder(node().engine(), Key())) {
        node().Destroy();
        return;
    }
    // Set after the lookup, so Holder cannot find this component itself.
    kept_ = true;
    node().engine().KeepAcrossLoads(node());
}

}  // namespace eng
