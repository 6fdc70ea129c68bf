#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Result.h"

namespace eng {

// A small file the game reads at start (the window's place, controller
// mappings). Opened without blocking and read only when it is a regular file,
// so a FIFO, a socket or a device in its place never holds the start; a file
// larger than `limit` bytes is refused unread.
struct SmallFile {
    enum class Outcome { Read, Missing, Refused };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    std::string why;  // for Refused: what is wrong, naming the path
};
[[nodiscard]] SmallFile ReadSmallRegularFile(const std::string& path, std::size_t limit);

}  // namespace eng
