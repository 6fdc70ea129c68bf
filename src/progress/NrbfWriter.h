#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "progress/SerializedRecord.h"

// Writes MS-NRBF primitives (little-endian integers, IEEE singles,
// length-prefixed UTF-8 strings) into a growable buffer that grows like the
// platform's memory stream: when a write does not fit, the capacity becomes
// the largest of 256 bytes, twice the old capacity and the size needed. The
// capacity is observable (the cloud copy sends the whole buffer), so every
// write reserves exactly what it writes.
class NrbfWriter {
public:
    NrbfWriter() = default;
    // Writes into `room`'s memory (its contents are dropped), so that a
    // record serialized again and again allocates nothing; the capacity
    // seen from outside still starts at none and grows as above.
    explicit NrbfWriter(std::vector<std::uint8_t> room);

    void Byte(std::uint8_t value);
    void Int32(std::int32_t value);
    void Int64(std::int64_t value);
    void Single(float value);
    void Bool(bool value) { Byte(value ? 1 : 0); }
    // Length in 7-bit groups, low group first, then the bytes.
    void String(std::string_view text);

    [[nodiscard]] std::size_t Length() const { return length_; }
    [[nodiscard]] std::size_t Capacity() const { return buffer_.size(); }
    // The buffer, zero tail included, and the written length.
    [[nodiscard]] SerializedRecord Take();

private:
    void Append(const void* bytes, std::size_t count);

    std::vector<std::uint8_t> buffer_;  // size() is the capacity; bytes past length_ stay 0
    std::size_t length_ = 0;
};
