#include <cstddef>
#include <new>
#include <utility>

#include "engine/core/Routine.h"

namespace eng {
namespace {
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept; bigger ones go straight to the heap

struct FreeFrame {
    FreeFrame* next;
};

// One list per thread, so a frame is never handed to two threads at once; the
// blocks still free are returned to the heap when the thread ends.
struct FrameLists {
    FreeFrame* heads[kClasses] = {};
    FrameLists() = default;
    FrameLists(const FrameLists&) = delete;
    FrameLists& operator=(const FrameLists&) = delete;
    ~FrameLists() {
        for (FreeFrame*& head : heads)
            while (head) ::operator delete(std::exchange(head, head->next));
    }
};
thread_local FrameLists tLists;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t k = ClassOf(size);
    if (k >= kClasses) return ::operator new(size);
    if (FreeFrame* frame = tLists.heads[k]) {
        tLists.heads[k] = frame->next;
        return frame;
    }
    return ::operator new((k + 1) * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t k = ClassOf(size);
    if (k >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = tLists.heads[k];
    tLists.heads[k] = node;
}

}  // namespace eng
