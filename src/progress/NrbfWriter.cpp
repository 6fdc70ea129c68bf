/*
 * Appends the raw host bytes of each value to a buffer whose size() stands for the capacity, while
 * length_ marks the end of what is written. Append is the one place that grows the buffer, and
 * Take hands buffer and length over and leaves the writer empty.
 */
#include "progress/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

static_assert(std::endian::native == std::endian::little, "the writer copies integers in host order");

// clear() drops the size but keeps the allocation, so growth still starts from zero.
NrbfWriter::NrbfWriter(std::vector<std::uint8_t> room) : buffer_(std::move(room)) { buffer_.clear(); }

void NrbfWriter::Append(const void* bytes, std::size_t count) {
    const std::size_t needed = length_ + count;
    // One byte more than a full 256 gives max(256, 512, 257) = 512, zero-filled.
    if (needed > buffer_.size()) buffer_.resize(std::max({std::size_t{256}, buffer_.size() * 2, needed}), 0);
    std::memcpy(buffer_.data() + length_, bytes, count);
    length_ = needed;
}

void NrbfWriter::Byte(std::uint8_t value) { Append(&value, 1); }
void NrbfWriter::Int32(std::int32_t value) { Append(&value, sizeof value); }
void NrbfWriter::Int64(std::int64_t value) { Append(&value, sizeof value); }
void NrbfWriter::Single(float value) { Append(&value, sizeof value); }

void NrbfWriter::String(std::string_view text) {
    std::uint8_t prefix[5];
    std::size_t n = 0;
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        prefix[n++] = group;
    } while (length != 0);
    Append(prefix, n);
    Append(text.data(), text.size());
}

SerializedRecord NrbfWriter::Take() {
    SerializedRecord out{std::move(buffer_), length_};
    buffer_.clear();
    length_ = 0;
    return out;
}
