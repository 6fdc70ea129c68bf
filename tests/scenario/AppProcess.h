#pragma once
// The real app as a child process with its standard streams on pipes, for
// scenario tests that talk to it line by line or set up its surroundings:
// a limit on the size of the files it writes, or a user without the right to
// override file permissions (root's rights would hide a permission fault).
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

inline std::string Binary() {
    const char* path = std::getenv("VB_BINARY");
    return path ? path : VB_BINARY_PATH;
}

// The user a test switches to when it runs as root.
constexpr uid_t UNPRIVILEGED_ID = 65534;

struct Surroundings {
    std::optional<rlim_t> fileSizeLimit;  // bytes; writes beyond it fail (EFBIG) instead of killing the app
    bool fileSizeSignalAsDefault = false;  // with the limit: SIGXFSZ left as the shell leaves it (the app must ignore it)
    bool unprivileged = false;            // as root: run as UNPRIVILEGED_ID
    std::optional<std::string> standardInput;  // a file read as standard input instead of the pipe

    static Surroundings Unprivileged() {
        Surroundings s;
        s.unprivileged = true;
        return s;
    }
    static Surroundings FileSizeLimit(rlim_t bytes) {
        Surroundings s;
        s.fileSizeLimit = bytes;
        return s;
    }
    static Surroundings FileSizeLimitWithItsSignal(rlim_t bytes) {
        Surroundings s = FileSizeLimit(bytes);
        s.fileSizeSignalAsDefault = true;
        return s;
    }
};

class AppProcess {
public:
    explicit AppProcess(std::vector<std::string> args, Surroundings around = {}) {
        ::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2], err[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            if (around.standardInput) {
                const int file = ::open(around.standardInput->c_str(), O_RDONLY);
                if (file < 0 || ::dup2(file, 0) < 0) ::_exit(126);
                ::close(file);
            }
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
            if (around.fileSizeLimit) {
                ::signal(SIGXFSZ, around.fileSizeSignalAsDefault ? SIG_DFL : SIG_IGN);  // kept across exec
                const rlimit limit{*around.fileSizeLimit, *around.fileSizeLimit};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
            }
            if (around.unprivileged && ::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(UNPRIVILEGED_ID) != 0 || ::setuid(UNPRIVILEGED_ID) != 0))
                ::_exit(126);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        toApp_ = in[1];
        out_.fd = out[0];
        err_.fd = err[0];
    }
    ~AppProcess() {
        CloseInput();
        for (int fd : {out_.fd, err_.fd})
            if (fd >= 0) ::close(fd);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool Send(const std::string& line) {
        sent_ += line + "\n";
        const std::string text = line + "\n";
        return ::write(toApp_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    void CloseInput() {
        if (toApp_ >= 0) ::close(toApp_);
        toApp_ = -1;
    }

    // The next line of standard output, or none when none comes in time.
    std::optional<std::string> Answer(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const auto end = out_.text.find('\n', outRead_); end != std::string::npos) {
                std::string line = out_.text.substr(outRead_, end - outRead_);
                outRead_ = end + 1;
                return line;
            }
            if (!Pump(deadline)) return std::nullopt;
        }
    }

    // Waits for the exit (killing the app when it does not come in time) and
    // collects both outputs; -1 unless it exited by itself.
    int Finish(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        CloseInput();
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (Pump(deadline)) {
        }
        if (out_.fd >= 0 || err_.fd >= 0) ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    [[nodiscard]] pid_t Pid() const { return pid_; }
    [[nodiscard]] const std::string& Out() const { return out_.text; }
    [[nodiscard]] const std::string& Err() const { return err_.text; }
    [[nodiscard]] const std::string& Sent() const { return sent_; }

private:
    struct Stream {
        int fd = -1;
        std::string text;
    };

    // Reads what either stream has; false at the deadline or when both ended.
    bool Pump(std::chrono::steady_clock::time_point deadline) {
        pollfd p[2] = {{out_.fd, POLLIN, 0}, {err_.fd, POLLIN, 0}};
        if (out_.fd < 0 && err_.fd < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(p, 2, static_cast<int>(left.count())) <= 0) return false;
        Stream* streams[2] = {&out_, &err_};
        for (int i = 0; i < 2; ++i) {
            if (streams[i]->fd < 0 || p[i].revents == 0) continue;
            char chunk[65536];
            const ssize_t n = ::read(streams[i]->fd, chunk, sizeof chunk);
            if (n > 0) {
                streams[i]->text.append(chunk, static_cast<std::size_t>(n));
            } else {
                ::close(streams[i]->fd);
                streams[i]->fd = -1;
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int toApp_ = -1;
    Stream out_;
    Stream err_;
    std::size_t outRead_ = 0;
    std::string sent_;
};

}  // namespace apptest
