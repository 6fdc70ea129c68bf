#pragma once
#include <cstdint>
#include <functional>

namespace eng {

// A weak reference to a node: a slot index plus the slot's generation. It is
// looked up at every use; a destroyed node's handle simply finds nothing.
struct NodeId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live node

    [[nodiscard]] constexpr bool IsNull() const { return generation == 0; }
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const NodeId&) const = default;
};

}  // namespace eng

template <> struct std::hash<eng::NodeId> {
    std::size_t operator()(const eng::NodeId& id) const noexcept {
        // Both halves in 64 bits, folded to the size of size_t where that is 32.
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(id.index) << 32) | id.generation);
    }
};
