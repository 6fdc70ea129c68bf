#pragma once
// Counts every heap allocation of the program, so a benchmark can report the
// allocations of a steady frame. Include it in exactly one file of a
// benchmark program: it replaces the global allocation functions.
//
// With VB_TRACE_ALLOCATIONS=1 in the environment, a benchmark that arms
// gTraceAllocations for its counted frames prints the call stack of each
// allocation to standard error (raw addresses: feed the "(+0x...)" offsets to
// addr2line -f -C -e BINARY).
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

namespace {
std::atomic<long long> gAllocations{0};
// Those of the thread that ran static initialisation (the benchmark's own,
// which steps the game), without the save writer's and other helpers'.
std::atomic<long long> gMainThreadAllocations{0};
const std::thread::id gMainThread = std::this_thread::get_id();
std::atomic<bool> gTraceAllocations{false};

[[nodiscard]] inline bool AllocationTraceWanted() {
    const char* wanted = std::getenv("VB_TRACE_ALLOCATIONS");
    return wanted && wanted[0] == '1';
}

inline void TraceAllocation(std::size_t size) {
    thread_local bool inside = false;
    if (inside) return;
    inside = true;
    void* frames[24];
    const int count = ::backtrace(frames, 24);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (length > 0) (void)!::write(2, line, static_cast<std::size_t>(length));
    ::backtrace_symbols_fd(frames, count, 2);
    inside = false;
}
}  // namespace

// Out of line, so that the optimiser does not pair a new-expression with the
// free inside and warn about a mismatch that is not one.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (std::this_thread::get_id() == gMainThread) gMainThreadAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTraceAllocations.load(std::memory_order_relaxed)) TraceAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
