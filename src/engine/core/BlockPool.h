#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace eng {

// Small blocks that come back for reuse: a free list per 16-byte size class
// up to MAX_BLOCK bytes, carved from chunks that live as long as the pool.
// Larger blocks (a hash table's bucket array) go to the heap. Once a
// container's nodes have come and gone as often as its steady use asks,
// taking and giving blocks allocates nothing. One thread at a time.
class BlockPool {
public:
    static constexpr std::size_t MAX_BLOCK = 512;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    [[nodiscard]] void* Take(std::size_t bytes, std::size_t align) {
        if (bytes > MAX_BLOCK || align > kGrain) return ::operator new(bytes, std::align_val_t{align});
        const std::size_t index = ClassOf(bytes);
        if (FreeBlock* head = free_[index]) {
            free_[index] = head->next;
            return head;
        }
        const std::size_t size = (index + 1) * kGrain;
        if (chunks_.empty() || size > kChunkBytes - chunkUsed_) {
            chunks_.push_back(std::unique_ptr<Chunk>(new Chunk));  // left unwritten
            chunkUsed_ = 0;
        }
        void* block = chunks_.back()->bytes + chunkUsed_;
        chunkUsed_ += size;
        return block;
    }

    void Give(void* block, std::size_t bytes, std::size_t align) noexcept {
        if (bytes > MAX_BLOCK || align > kGrain) {
            ::operator delete(block, std::align_val_t{align});
            return;
        }
        const std::size_t index = ClassOf(bytes);
        free_[index] = ::new (block) FreeBlock{free_[index]};
    }

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        alignas(kGrain) std::byte bytes[kChunkBytes];
    };
    static constexpr std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

    std::array<FreeBlock*, MAX_BLOCK / kGrain> free_{};
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::size_t chunkUsed_ = 0;
};

// A standard allocator over a BlockPool, for the containers of one owner.
template <class T>
class BlockPoolAllocator {
public:
    using value_type = T;

    explicit BlockPoolAllocator(BlockPool& pool) noexcept : pool_(&pool) {}
    template <class U>
    BlockPoolAllocator(const BlockPoolAllocator<U>& other) noexcept : pool_(other.Pool()) {}

    [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(pool_->Take(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool_->Give(p, n * sizeof(T), alignof(T)); }

    [[nodiscard]] BlockPool* Pool() const noexcept { return pool_; }
    template <class U>
    bool operator==(const BlockPoolAllocator<U>& other) const noexcept {
        return pool_ == other.Pool();
    }

private:
    BlockPool* pool_;
};

}  // namespace eng
