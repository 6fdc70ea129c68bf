/*
 * Take does the bounds check, the copy and the offset move for the typed reads, which differ only
 * in size and in the name given to a message. A failure is remembered as text in error_, and Take
 * refuses to run while there is one. String reads its length prefix through Take, then checks and
 * copies the body itself.
 */
#include "progress/NrbfReader.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the reader copies integers in host order");

bool NrbfReader::Fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(offset_);
    return false;
}

bool NrbfReader::Take(void* out, std::size_t count, const char* what) {
    if (Failed()) return false;
    if (Remaining() < count) return Fail(std::string("input ends inside ") + what);
    std::memcpy(out, bytes_.data() + offset_, count);
    offset_ += count;
    return true;
}

bool NrbfReader::Byte(std::uint8_t& out) { return Take(&out, 1, "a byte"); }
bool NrbfReader::Int32(std::int32_t& out) { return Take(&out, sizeof out, "an Int32"); }
bool NrbfReader::Int64(std::int64_t& out) { return Take(&out, sizeof out, "an Int64"); }
bool NrbfReader::Single(float& out) { return Take(&out, sizeof out, "a Single"); }

bool NrbfReader::String(std::string& out, std::size_t maxLength) {
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
        std::uint8_t b = 0;
        if (!Take(&b, 1, "a string length")) return false;
        // The fifth group starts at bit 28, so only three more bits fit; this also refuses a set
        // continuation bit, which ends the loop.
        if (group == 4 && b > 0x07) return Fail("string length prefix too long");
        // Low group first: bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * group);
        if ((b & 0x80) == 0) break;
    }
    if (length > maxLength) return Fail("string of " + std::to_string(length) + " bytes is too long");
    if (length > Remaining()) return Fail("input ends inside a string");
    out.assign(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return true;
}
