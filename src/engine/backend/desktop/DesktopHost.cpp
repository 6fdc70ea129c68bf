/*
 * Answers the platform questions that POSIX desktops share: where settings and pictures live, how
 * a file is replaced durably, and how one copy of the game claims a data folder. The folder
 * lookups are free functions that read the environment through a getter, so they can run on
 * made-up values; the DesktopHost methods call them with the real environment. Writing and locking
 * report failures as results carrying the system's reason. The remaining methods hand over to
 * fontconfig, the clocks, the stop flag and the thread helper.
 */
#include "engine/backend/desktop/DesktopHost.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/backend/desktop/DesktopSignals.h"
#include "engine/backend/desktop/DesktopThreads.h"
#include "engine/backend/desktop/FontconfigFonts.h"
#include "engine/core/Log.h"
#include "engine/platform/UserLocales.h"

namespace eng {
namespace {
std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// An unset or empty HOME falls back to the account database; an empty result means no home, which
// callers must check before appending to it.
std::string Home(const EnvironmentGetter& get) {
    if (const char* home = get("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return {};
}

// Reads errno, so call it straight after the failed call. This is why WriteFileDurably builds its
// Status before unlink, which may change errno.
std::string Describe(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Closes its descriptor at the end of the scope, on every early return too. A negative value owns
// nothing, and Release passes the duty to close to the caller.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The lock is a record lock on a file of the folder, so the kernel lets it go
// with the process, however the process ends; the file stays.
class FolderLock final : public DataDirLock {
public:
    // Takes ownership of the descriptor; -1 stands for a folder that is used without a lock.
    explicit FolderLock(int fd) : fd_(fd) {}
    ~FolderLock() override {
        // Closing gives up the lock. Record locks belong to the process, so closing any other
        // descriptor of the same file in this process would drop it as well.
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_;
};

}  // namespace

EnvironmentGetter ProcessEnvironment() {
    return [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
}

std::string XdgSettingsDir(const EnvironmentGetter& get, const std::string& organisation, const std::string& app) {
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask. With /cfg the result is
    // /cfg/organisation/app/.
    if (const char* config = get("XDG_CONFIG_HOME"); config && config[0] == '/') base = config;
    else if (const std::string home = Home(get); !home.empty()) base = home + "/.config";
    else return {};
    return WithSlash(WithSlash(base) + organisation + "/" + app);
}

std::string XdgPicturesDir(const EnvironmentGetter& get, const std::string& userDirs) {
    const std::string home = Home(get);
    const auto expand = [&home](std::string value) -> std::string {
        // With a home of /home/me, "$HOME/Images" becomes /home/me/Images/. A value that is still
        // relative is refused, and the search goes on to the next source.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (value.empty() || value[0] != '/') return {};
        // A pictures folder that is the home folder itself means "none" to xdg-user-dirs.
        if (WithSlash(value) == WithSlash(home)) return {};
        return WithSlash(value);
    };
    if (const char* pictures = get("XDG_PICTURES_DIR"); pictures && *pictures)
        if (std::string dir = expand(pictures); !dir.empty()) return dir;
    std::istringstream lines(userDirs);
    for (std::string line; std::getline(lines, line);) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        // The key must start the line, so commented-out entries are skipped. An entry that expand
        // refuses does not end the search; the first usable one wins.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (std::string dir = expand(value); !dir.empty()) return dir;
    }
    return home.empty() ? std::string() : home + "/Pictures/";
}

std::string LoginName(const EnvironmentGetter& get) {
    // The account database comes before USER, the reverse of the order in Home, so a changed USER
    // has no effect while the account has a name.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
    if (const char* user = get("USER"); user && *user) return user;
    return "Player";
}

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {
    options_.dataDir = WithSlash(options_.dataDir);
    // Past a file size limit (ulimit -f) a write then fails with EFBIG, which
    // the writers handle as a full disk, instead of the signal ending the game.
    ::signal(SIGXFSZ, SIG_IGN);
}

std::string DesktopHost::SettingsDir() {
    if (!options_.dataDir.empty()) return options_.dataDir;
    return XdgSettingsDir(ProcessEnvironment(), options_.organisation, options_.app);
}

std::string DesktopHost::PicturesDir() {
    const EnvironmentGetter get = ProcessEnvironment();
    std::string userDirs;
    std::string configHome;
    if (const char* config = get("XDG_CONFIG_HOME"); config && config[0] == '/') configHome = config;
    else if (const std::string home = Home(get); !home.empty()) configHome = home + "/.config";
    if (!configHome.empty()) {
        // A missing file leaves the text empty, and XdgPicturesDir then falls back to the
        // environment or ~/Pictures.
        std::ifstream file(configHome + "/user-dirs.dirs");
        std::ostringstream text;
        text << file.rdbuf();
        userDirs = text.str();
    }
    return XdgPicturesDir(get, userDirs);
}

// Writes a temporary file beside the target, flushes it, renames it over the target and flushes
// the folder. Until the rename the old file is untouched, so a failure before it loses only the
// new bytes.
Status DesktopHost::WriteFileDurably(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    {
        FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.Get() < 0) return Fail(Describe("cannot write", temp));
        // write may take only part of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is repeated, and a result of 0 counts as failure so the loop cannot
        // spin.
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const Status failed = Fail(Describe("cannot write", temp));
                ::unlink(temp.c_str());
                return failed;
            }
            done += static_cast<std::size_t>(n);
        }
        // The bytes must reach the disk before the rename; otherwise a power cut could leave the
        // final name on an incomplete file.
        if (::fsync(file.Get()) != 0) {
            const Status failed = Fail(Describe("cannot flush", temp));
            ::unlink(temp.c_str());
            return failed;
        }
    }
    // Both names are in the same folder, hence on one file system, where rename replaces the
    // target in a single step.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const Status failed = Fail(Describe("cannot replace", path));
        ::unlink(temp.c_str());
        return failed;
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    // The rename itself is an entry in the folder and needs its own flush. A failure here is
    // reported although the new file is already in place. For "saves/a.dat" the folder is
    // "saves/", for "a.dat" it is ".".
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) return Fail(Describe("cannot flush the folder", folder));
    return Ok();
}

// Success returns an object that must live as long as the folder is in use, since destroying it
// releases the lock.
Result<std::unique_ptr<DataDirLock>> DesktopHost::LockDataDir(const std::string& dir) {
    using Outcome = Result<std::unique_ptr<DataDirLock>>;
    const std::string path = WithSlash(dir) + "running.lock";
    // Asks whether a write lock over the whole file (start and length 0) would be refused, without
    // taking one. F_UNLCK means nobody else holds it; otherwise the kernel fills in the holder's
    // process id.
    const auto inUse = [&dir](int fd) -> std::optional<std::string> {
        struct flock holder {};
        holder.l_type = F_WRLCK;
        holder.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &holder) != 0 || holder.l_type == F_UNLCK) return std::nullopt;
        return "another copy of the game (process " + std::to_string(holder.l_pid) +
               ") is running on the data folder " + dir;
    };
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (file.Get() < 0) {
        // A folder this copy cannot write to is one it cannot spoil either: it
        // plays from memory. Only a copy that holds the lock stops it.
        const std::string why = Describe("cannot open the lock", path);
        if (errno != EACCES && errno != EROFS && errno != EPERM) return Outcome::Fail(why);
        // Read access is enough to ask about a holder. O_NONBLOCK keeps the open from waiting if
        // the name belongs to a pipe.
        FileDescriptor existing(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (existing.Get() >= 0)
            if (std::optional<std::string> holder = inUse(existing.Get())) return Outcome::Fail(*holder);
        Log::Warning(why + "; the data folder is not locked");
        return std::unique_ptr<DataDirLock>(std::make_unique<FolderLock>(-1));
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(file.Get(), F_SETLK, &lock) != 0) {
        // POSIX allows either error when another process holds the lock; other errors mean locking
        // itself failed.
        if (errno != EACCES && errno != EAGAIN) return Outcome::Fail(Describe("cannot lock", path));
        if (std::optional<std::string> holder = inUse(file.Get())) return Outcome::Fail(*holder);
        // The holder may have quit between the two calls, leaving no id to name; the start is
        // still refused.
        return Outcome::Fail("another copy of the game is running on the data folder " + dir);
    }
    // The holder's id, for a person looking at the folder; the lock itself is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only once the lock is held, which is why the open above has no O_TRUNC: a refused
    // copy must not wipe the holder's id. A failed write here is ignored.
    if (::ftruncate(file.Get(), 0) == 0) (void)!::pwrite(file.Get(), pid.data(), pid.size(), 0);
    // Without Release, the local descriptor would close on return and drop the lock just taken.
    return std::unique_ptr<DataDirLock>(std::make_unique<FolderLock>(file.Release()));
}

Result<FontFile> DesktopHost::FindFont(std::string_view pattern) { return FontconfigFindFont(pattern); }

Result<FontFile> DesktopHost::FindStandInFont(std::string_view coverage) { return FontconfigFindStandIn(coverage); }

std::vector<std::string> DesktopHost::UserLanguages() { return UserLocales(ProcessEnvironment(), SystemLanguages()); }

std::string DesktopHost::UserDisplayName() { return LoginName(ProcessEnvironment()); }

// A steady clock never jumps when the system time is set, but its start is arbitrary, so only
// differences between readings mean anything.
double DesktopHost::NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t DesktopHost::WallClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void DesktopHost::PollAppEvents(std::vector<AppEvent>& out) {
    if (StopRequested()) out.push_back(AppEvent::Terminating);
}

std::unique_ptr<Worker> DesktopHost::StartWorker(std::string_view name, std::function<void()> work) {
    // Without threads the work is not run at all; the null result tells the caller so.
    if (!options_.threads) return nullptr;
    return StartThreadWorker(name, std::move(work));
}

}  // namespace eng
