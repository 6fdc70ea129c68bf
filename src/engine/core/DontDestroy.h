#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

// Keeps one object alive across scene loads. The first object to claim a key
// (by default its name) is kept; a later one with the same key, such as the
// copy a reloaded scene brings, destroys its own object when it is created,
// before any of its other components' first frame.
class DontDestroy : public Behaviour<DontDestroy> {
public:
    std::string key;  // empty: the object's name

    // True for the kept object, false for a duplicate (its object is on its way out).
    [[nodiscard]] bool IsKept() const { return kept_; }
    // The component whose object is kept under this key, if any.
    [[nodiscard]] static DontDestroy* Holder(const Engine& engine, const std::string& key);

protected:
    void Awake() override;

private:
    [[nodiscard]] const std::string& Key() const;
    bool kept_ = false;
};

}  // namespace eng
