#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/FreedMemory.h"
#include "engine/core/StdCompat.h"

namespace eng {

// Pixel memory for the CPU renderer's kept copies: one slab per output size,
// cut into blocks of quarter-octave size classes. A freed block waits in its
// class for the next copy of about its size, so copies that come and go in
// play allocate nothing once the slab is there. The slab is reserved, not
// written, so only what copies use is touched; the owner packs it when freed
// blocks waste too much of it (see Packed).
class CopyStore {
public:
    struct Block {
        std::uint32_t* pixels = nullptr;
        std::size_t capacity = 0;  // pixels
    };

    // Forgets every block and makes room for `pixels` in all.
    void Reset(std::size_t pixels) {
        if (pixels != capacity_) {
            slab_.reset();
            capacity_ = pixels;
        }
        Packed(0);
    }

    // A block of at least `pixels`, or an empty one when the slab is spent.
    [[nodiscard]] Block Take(std::size_t pixels) {
        const std::size_t index = ClassOf(pixels);
        const std::size_t size = SizeOf(index);
        if (std::uint32_t* head = free_[index]) {
            free_[index] = Next(head);
            return {head, size};
        }
        if (size > capacity_ - used_) return {};
        if (!slab_) slab_ = MakeUniqueArrayForOverwrite<std::uint32_t>(capacity_);
        std::uint32_t* block = slab_.get() + used_;
        used_ += size;
        return {block, size};
    }

    // The pixels taken from the slab so far: blocks in use and blocks freed.
    [[nodiscard]] std::size_t Used() const { return used_; }
    [[nodiscard]] std::size_t Capacity() const { return capacity_; }
    // Where the block `offset` pixels into the slab starts.
    [[nodiscard]] std::uint32_t* At(std::size_t offset) const { return slab_.get() + offset; }
    // The owner has moved every block in use to the slab's first `used`
    // pixels: the freed blocks are forgotten, and the pages past them go
    // back to the system until copies need them again.
    void Packed(std::size_t used) {
        if (slab_ && used < used_) ReturnPages(slab_.get() + used, (used_ - used) * sizeof(std::uint32_t));
        used_ = used;
        free_.fill(nullptr);
    }

    // Hands a block from Take back for reuse.
    void Give(Block block) {
        if (!block.pixels) return;
        const std::size_t index = ClassOf(block.capacity);
        SetNext(block.pixels, free_[index]);
        free_[index] = block.pixels;
    }

private:
    // Classes run 16, 20, 24, 28, 32, 40, ... pixels: a block's free-list link fits in its first pixels.
    static constexpr std::size_t kSmallest = 16;
    static constexpr std::size_t kClasses = 128;

    static std::size_t SizeOf(std::size_t index) {
        const std::size_t octave = index / 4, step = index % 4;
        return (kSmallest << octave) + step * ((kSmallest << octave) / 4);
    }
    static std::size_t ClassOf(std::size_t pixels) {
        if (pixels <= kSmallest) return 0;
        const auto octave = static_cast<std::size_t>(std::bit_width((pixels - 1) / kSmallest)) - 1;
        std::size_t index = octave * 4;
        while (SizeOf(index) < pixels) ++index;
        return index;
    }
    static std::uint32_t* Next(std::uint32_t* block) {
        std::uint32_t* next = nullptr;
        std::memcpy(&next, block, sizeof next);
        return next;
    }
    static void SetNext(std::uint32_t* block, std::uint32_t* next) { std::memcpy(block, &next, sizeof next); }

    std::unique_ptr<std::uint32_t[]> slab_;
    std::size_t capacity_ = 0, used_ = 0;
    std::array<std::uint32_t*, kClasses> free_{};
};

}  // namespace eng
