#include "progress/SaveFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Describe(const char* action, const std::string& path) {
    return std::string(action) + " " + path + ": " + std::strerror(errno);
}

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
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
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

bool Exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

SaveFileStore::SaveFileStore(std::string filePath) : filePath_(std::move(filePath)) {
    const auto slash = filePath_.rfind('/');
    folder_ = slash == std::string::npos ? "." : (slash == 0 ? "/" : filePath_.substr(0, slash));
}

std::string SaveFileStore::PathOf(Which which) const { return which == Which::Main ? filePath_ : filePath_ + ".bak"; }

bool SaveFileStore::Exists(Which which) const { return ::Exists(PathOf(which)); }

std::string SaveFileStore::Write(std::span<const std::uint8_t> bytes, bool keepCurrentAsBackup) {
    const std::string temp = TempPath();
    const std::string backup = PathOf(Which::Backup);
    {
        Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.Get() < 0) return Describe("cannot create", temp);
        Reached(Step::TempOpened);
        if (!WriteAll(file.Get(), bytes)) return Describe("cannot write", temp);
        Reached(Step::TempWritten);
        if (::fsync(file.Get()) != 0) return Describe("cannot flush", temp);
        Reached(Step::TempSynced);
        if (!file.Close()) return Describe("cannot close", temp);
        Reached(Step::TempClosed);
    }

    bool renamedToBackup = false;
    if (keepCurrentAsBackup && ::Exists(filePath_)) {
        if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return Describe("cannot replace", backup);
        Reached(Step::OldBackupRemoved);
        if (::link(filePath_.c_str(), backup.c_str()) != 0) {
            // No hard links here: the current file itself becomes the backup.
            if (::rename(filePath_.c_str(), backup.c_str()) != 0) return Describe("cannot keep", backup);
            renamedToBackup = true;
        }
        Reached(Step::BackupKept);
    }

    if (::rename(temp.c_str(), filePath_.c_str()) != 0) {
        std::string failure = Describe("cannot replace", filePath_);
        if (renamedToBackup) (void)::rename(backup.c_str(), filePath_.c_str());
        return failure;
    }
    Reached(Step::Replaced);

    Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0) return Describe("cannot flush folder", folder_);
    Reached(Step::FolderSynced);
    return {};
}

std::optional<std::vector<std::uint8_t>> SaveFileStore::Read(Which which, std::string& error) const {
    const std::string path = PathOf(which);
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        error = Describe("cannot open", path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (;;) {
        const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Describe("cannot read", path);
            return std::nullopt;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > READ_LIMIT) {
            error = path + " is larger than a save record can be";
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::string SaveFileStore::MoveAside(Which which, std::string& error) {
    const std::string path = PathOf(which);
    for (int n = 1; n <= 999; ++n) {
        std::string aside = path + ".unreadable-" + std::to_string(n);
        if (::Exists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            error = Describe("cannot move aside", path);
            return {};
        }
        return aside;
    }
    error = "no free name to keep " + path + " aside";
    return {};
}
