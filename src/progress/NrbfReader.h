#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A bounded cursor over untrusted MS-NRBF bytes. Every read checks that the
// input holds the bytes first; after the first failure every further read
// fails too and Error() names what and where.
class NrbfReader {
public:
    explicit NrbfReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Byte(std::uint8_t& out);
    bool Int32(std::int32_t& out);
    bool Int64(std::int64_t& out);
    bool Single(float& out);
    // A length-prefixed string of at most maxLength bytes. The prefix is at
    // most five 7-bit groups, the last holding no more than the 31st bit.
    bool String(std::string& out, std::size_t maxLength);

    // Records a failure at the current offset (used for bad values too).
    bool Fail(const std::string& what);
    [[nodiscard]] bool Failed() const { return !error_.empty(); }
    [[nodiscard]] const std::string& Error() const { return error_; }
    [[nodiscard]] std::size_t Offset() const { return offset_; }
    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - offset_; }

private:
    bool Take(void* out, std::size_t count, const char* what);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    std::string error_;
};
