/*
 * Replaces the save file by writing a temporary file, flushing and closing it, optionally keeping
 * the current file as the backup, renaming, and flushing the folder. Each completed step calls
 * Reached, so a throwing onStep can stop a write there; Descriptor still closes the file, and the
 * leftover temporary file is removed by the next Write. Read separates I/O failures from things
 * that cannot be a record, and MoveAside renames a file to an unused name.
 */
#include "progress/SaveFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Reads errno, so it has to run before any other call that could change it.
std::string Describe(const char* action, const std::string& path) {
    return std::string(action) + " " + path + ": " + std::strerror(errno);
}

eng::Status Failure(const char* action, const std::string& path) { return eng::Fail(Describe(action, path)); }

// Closes the descriptor on every way out, including a stop thrown by a hook.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int Get() const { return fd_; }
    [[nodiscard]] bool Close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the same number again, even
        // when close reports an error.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    // write may accept fewer bytes than offered: if 600 of 1000 are taken, the next pass offers
    // 400 from offset 600.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Follows symbolic links, and gives false for any stat failure, not just for a missing file.
bool Exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

SaveFileStore::SaveFileStore(std::string filePath)
    : filePath_(std::move(filePath)), backupPath_(filePath_ + ".bak"), tempPath_(filePath_ + ".tmp") {
    const auto slash = filePath_.rfind('/');
    // "a/b/x.dat" gives "a/b", "/x.dat" gives "/" and "x.dat" gives "."; Write opens this folder
    // to flush the rename.
    folder_ = slash == std::string::npos ? "." : (slash == 0 ? "/" : filePath_.substr(0, slash));
}

const std::string& SaveFileStore::PathOf(Which which) const { return which == Which::Main ? filePath_ : backupPath_; }

bool SaveFileStore::Exists(Which which) const { return ::Exists(PathOf(which)); }

eng::Status SaveFileStore::Write(std::span<const std::uint8_t> bytes, bool keepCurrentAsBackup) {
    const std::string& temp = TempPath();
    const std::string& backup = PathOf(Which::Backup);
    // A temporary file left by a stopped write (or anything else put there)
    // goes first: opening a pipe for writing would wait for a reader.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return Failure("cannot replace", temp);
    // A write that fails (a full disk, say) leaves no partial file behind.
    const auto failure = [&temp](const char* action, const std::string& path) {
        // The message is built before the unlink, which may overwrite errno.
        eng::Status failed = Failure(action, path);
        (void)::unlink(temp.c_str());
        return failed;
    };
    {
        // O_EXCL makes the open fail if something has taken the name since the unlink, instead of
        // writing into it.
        Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (file.Get() < 0) return Failure("cannot create", temp);
        Reached(Step::TempOpened);
        if (!WriteAll(file.Get(), bytes)) return failure("cannot write", temp);
        Reached(Step::TempWritten);
        // The data must reach the disk before the rename; otherwise a power loss could leave the
        // save file's name on incomplete contents.
        if (::fsync(file.Get()) != 0) return failure("cannot flush", temp);
        Reached(Step::TempSynced);
        if (!file.Close()) return failure("cannot close", temp);
        Reached(Step::TempClosed);
    }

    bool renamedToBackup = false;
    if (keepCurrentAsBackup && ::Exists(filePath_)) {
        // link fails on an existing name, so the old backup has to go first; the current file is
        // still in place meanwhile.
        if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return failure("cannot replace", backup);
        Reached(Step::OldBackupRemoved);
        // Both names now refer to the same file, and the rename below repoints only the main one,
        // leaving the old record under the backup name.
        if (::link(filePath_.c_str(), backup.c_str()) != 0) {
            // No hard links here: the current file itself becomes the backup.
            if (::rename(filePath_.c_str(), backup.c_str()) != 0) return failure("cannot keep", backup);
            renamedToBackup = true;
        }
        Reached(Step::BackupKept);
    }

    if (::rename(temp.c_str(), filePath_.c_str()) != 0) {
        eng::Status failed = failure("cannot replace", filePath_);
        // When the current file was itself renamed to the backup, nothing is left under the main
        // name, so it is moved back.
        if (renamedToBackup) (void)::rename(backup.c_str(), filePath_.c_str());
        return failed;
    }
    Reached(Step::Replaced);

    Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // At this point the new file is already in place and the temporary name is gone, so a failure
    // here means only that the rename may not last.
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0) return Failure("cannot flush folder", folder_);
    Reached(Step::FolderSynced);
    return eng::Ok();
}

eng::Result<SaveFileStore::Contents> SaveFileStore::Read(Which which) const {
    using Outcome = eng::Result<Contents>;
    const std::string path = PathOf(which);
    Contents contents;
    // Without blocking: a pipe or a device in place of the file must not hold
    // the start-up; its type is looked at before anything is read.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENXIO) {  // a socket, or a device nobody serves
            contents.damage = path + " is not a regular file";
            return contents;
        }
        return Outcome::Fail(Describe("cannot open", path));
    }
    struct stat st{};
    // Asks about the open descriptor rather than the path, so the thing checked is the thing read.
    if (::fstat(file.Get(), &st) != 0) return Outcome::Fail(Describe("cannot read", path));
    if (!S_ISREG(st.st_mode)) {
        contents.damage = path + " is not a regular file";
        return contents;
    }
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Outcome::Fail(Describe("cannot read", path));
        }
        if (n == 0) break;
        // Tested before appending, so bytes never grows past the limit; a file of exactly 1048576
        // bytes still passes.
        if (contents.bytes.size() + static_cast<std::size_t>(n) > READ_LIMIT) {
            contents.bytes.clear();
            contents.damage = path + " is larger than a save record can be";
            return contents;
        }
        contents.bytes.insert(contents.bytes.end(), chunk, chunk + n);
    }
    return contents;
}

eng::Result<std::string> SaveFileStore::MoveAside(Which which) {
    using Outcome = eng::Result<std::string>;
    const std::string path = PathOf(which);
    for (int n = 1; n <= 999; ++n) {
        std::string aside = path + ".unreadable-" + std::to_string(n);
        struct stat st{};
        // lstat also sees a dangling symbolic link as taken. The check matters because rename
        // would silently replace an existing file.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) return Outcome::Fail(Describe("cannot move aside", path));
        return aside;
    }
    return Outcome::Fail("no free name to keep " + path + " aside");
}
