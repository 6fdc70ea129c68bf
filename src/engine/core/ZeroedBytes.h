#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

namespace eng {

// A fixed number of bytes that start as zeros, for pixels. A big block comes
// straight from the system's fresh pages, which take no memory until they are
// first written: a glyph page holds only the rows its glyphs reached, and one
// made ahead for glyphs that are never drawn holds nothing. Moves, no copies.
class ZeroedBytes {
public:
    ZeroedBytes() = default;
    explicit ZeroedBytes(std::size_t size);
    ~ZeroedBytes() { Free(); }
    ZeroedBytes(ZeroedBytes&& other) noexcept
        : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)),
          mapped_(std::exchange(other.mapped_, false)) {}
    ZeroedBytes& operator=(ZeroedBytes&& other) noexcept {
        if (this != &other) {
            Free();
            bytes_ = std::exchange(other.bytes_, nullptr);
            size_ = std::exchange(other.size_, 0);
            mapped_ = std::exchange(other.mapped_, false);
        }
        return *this;
    }
    ZeroedBytes(const ZeroedBytes&) = delete;
    ZeroedBytes& operator=(const ZeroedBytes&) = delete;

    [[nodiscard]] std::uint8_t* data() { return bytes_; }
    [[nodiscard]] const std::uint8_t* data() const { return bytes_; }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    const std::uint8_t& operator[](std::size_t i) const { return bytes_[i]; }
    [[nodiscard]] const std::uint8_t* begin() const { return bytes_; }
    [[nodiscard]] const std::uint8_t* end() const { return bytes_ + size_; }

private:
    void Free();

    std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;  // from the system's pages, not the heap
};

}  // namespace eng
