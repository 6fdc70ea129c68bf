#pragma once
#include <cstddef>

namespace eng {

// Hands memory the program has freed back to the system where the allocator
// keeps it otherwise (glibc keeps freed pages in each thread's arena and at
// the top of the heap). Call it after a burst of short-lived work: a scene
// load, the synthesis of the sounds. Does nothing elsewhere.
void ReturnFreedMemory();

// Hands the whole pages within `bytes` from `from` back to the system; they
// read as zeros when next touched. For memory the caller owns and has no use
// for now (a store's spent room), still allocated. Does nothing elsewhere.
void ReturnPages(void* from, std::size_t bytes);

// Makes every thread allocate from the one heap the main thread uses. glibc
// gives each thread that allocates an arena of its own and keeps it for the
// whole run, so the sounds made on short-lived threads would leave arenas
// that hold their clips and whatever the threads freed. The game's threads
// allocate little outside start-up, so they hardly ever wait for each other.
// Call it before any thread starts. Does nothing elsewhere.
void UseOneHeap();

}  // namespace eng
