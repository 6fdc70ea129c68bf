#pragma once

namespace eng {

// Hands memory the program has freed back to the system where the allocator
// keeps it otherwise (glibc keeps freed pages in each thread's arena and at
// the top of the heap). Call it after a burst of short-lived work: a scene
// load, the synthesis of the sounds. Does nothing elsewhere.
void ReturnFreedMemory();

}  // namespace eng
