#include "engine/core/ZeroedBytes.h"

#include <cstdlib>
#include <new>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define VB_ZEROED_PAGES 1
#endif

namespace eng {
#if defined(VB_ZEROED_PAGES)
namespace {
// Below this a block shares the heap's pages: a mapping of its own would
// round it up to whole pages and cost a system call for little.
constexpr std::size_t kMappedFrom = 16 * 1024;
}  // namespace
#endif

ZeroedBytes::ZeroedBytes(std::size_t size) : size_(size) {
    if (size == 0) return;
#if defined(VB_ZEROED_PAGES)
    if (size >= kMappedFrom) {
        void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages != MAP_FAILED) {
            bytes_ = static_cast<std::uint8_t*>(pages);
            mapped_ = true;
            return;
        }
    }
#endif
    bytes_ = static_cast<std::uint8_t*>(std::calloc(size, 1));
    if (!bytes_) throw std::bad_alloc();
}

void ZeroedBytes::Free() {
    if (!bytes_) return;
#if defined(VB_ZEROED_PAGES)
    if (mapped_) {
        munmap(bytes_, size_);
        bytes_ = nullptr;
        return;
    }
#endif
    std::free(bytes_);
    bytes_ = nullptr;
}

}  // namespace eng
