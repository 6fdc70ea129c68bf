#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A serialized record: the serializer's whole working buffer and how much of
// it the record fills. The file gets the record; the cloud gets the buffer.
struct SerializedRecord {
    std::vector<std::uint8_t> buffer;
    std::size_t length = 0;

    [[nodiscard]] std::span<const std::uint8_t> Record() const { return {buffer.data(), length}; }
};
