/*
 * Reads a whole file into memory through a descriptor it has checked, and reports absence, refusal
 * and success as separate outcomes.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

SmallFile ReadSmallRegularFile(const std::string& path, std::size_t limit) {
    SmallFile out;
    const auto refuse = [&out, &path](const std::string& why) {
        out.outcome = SmallFile::Outcome::Refused;
        out.bytes.clear();
        out.why = path + " " + why;
        return out;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;
        if (errno == ENXIO) return refuse("is not a regular file");  // a socket, or a device nobody serves
        return refuse(std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat st {};
    // The descriptor is checked, not the path, so the file examined is the file read even if the
    // path is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("is not a regular file");
    }
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The reason is taken before close, which may change errno.
            const std::string why = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return refuse(why);
        }
        if (n == 0) break;
        // Counts the bytes actually read, before they are appended: with a limit of 4096, a file
        // of 4096 bytes passes and one of 4097 is refused.
        if (out.bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return refuse("is too large");
        }
        out.bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out.outcome = SmallFile::Outcome::Read;
    return out;
}

}  // namespace eng
