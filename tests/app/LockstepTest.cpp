// `--script -` in lockstep: a driver that sends one line, and after every
// `dump -` waits for the answer before it sends the next. The app must answer
// each dump once its frame has run, without a further line, and a round
// played that way must give the same dumps as the same lines read from a file.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

std::string Binary() {
    const char* path = std::getenv("VB_BINARY");
    return path ? path : VB_BINARY_PATH;
}

// The app with its standard input and output on pipes.
class Driven {
public:
    explicit Driven(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, 2);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toApp_ = in[1];
        fromApp_ = out[0];
    }
    ~Driven() {
        CloseInput();
        if (fromApp_ >= 0) ::close(fromApp_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Driven(const Driven&) = delete;
    Driven& operator=(const Driven&) = delete;

    void Send(const std::string& line) {
        sent_ += line + "\n";
        const std::string text = line + "\n";
        ASSERT_EQ(::write(toApp_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // The next line of standard output, or none when none comes in time.
    std::optional<std::string> Answer(std::chrono::seconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{fromApp_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[65536];
            const ssize_t n = ::read(fromApp_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    std::optional<json> Dump() {
        Send("dump -");
        const auto line = Answer();
        if (!line) return std::nullopt;
        return json::parse(*line);
    }
    void CloseInput() {
        if (toApp_ >= 0) ::close(toApp_);
        toApp_ = -1;
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    [[nodiscard]] const std::string& Sent() const { return sent_; }

private:
    pid_t pid_ = -1;
    int toApp_ = -1;
    int fromApp_ = -1;
    std::string buffer_;
    std::string sent_;
};

class LockstepTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vb-lockstep-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::signal(SIGPIPE, SIG_IGN);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A data folder with the tutorial done, so a round starts at once.
    std::string Data(const std::string& name) {
        const fs::path data = dir / name;
        fs::create_directories(data);
        SaveManager<VitrellBlocksSave> writer(data.string());
        writer.model.tutorialShown = true;
        writer.Save();
        writer.WaitForWrites();
        return data.string();
    }
    std::vector<std::string> Args(const std::string& data, const std::string& script) const {
        return {Binary(), "--headless", "--seed", "5", "--services", "offline", "--data-dir", data, "--script", script};
    }
    // The dumps minus the wall-clock time of the last save.
    static json Comparable(json dump) {
        dump["save"].erase("saveTime");
        return dump;
    }
};

TEST_F(LockstepTest, ADumpIsAnsweredOnceItsFrameHasRunWithoutAFurtherLine) {
    Driven app(Args(Data("data"), "-"));
    app.Send("wait 0.5");
    const auto first = app.Dump();
    ASSERT_TRUE(first) << "no answer to a dump after a wait";
    EXPECT_NEAR((*first)["realTime"].get<double>(), 0.5, 1e-4);
    // Between two frame times at 60 per second: it runs in the frame after.
    app.Send("at 2.5333 dump -");
    const auto between = app.Answer();
    ASSERT_TRUE(between) << "no answer to a dump due between two frames";
    EXPECT_NEAR(json::parse(*between)["realTime"].get<double>(), 152.0 / 60.0, 1e-4);
    // Nothing runs past the last line read: the clock waits for the driver.
    app.Send("at 2.6 dump -");
    const auto third = app.Answer();
    ASSERT_TRUE(third);
    EXPECT_NEAR(json::parse(*third)["realTime"].get<double>(), 2.6, 1e-4);
    app.CloseInput();
    EXPECT_EQ(app.Wait(), 0);
}

// A driver that looks at every dump before it decides: it holds the fall
// button while a piece is in play and lets go otherwise, until the round is
// over. The lines it sent, read from a file, give the same dumps.
TEST_F(LockstepTest, ADriverThatWaitsForEveryAnswerPlaysAWholeRound) {
    Driven app(Args(Data("lockstep"), "-"));
    std::vector<json> dumps;
    app.Send("at 0.5 press buttonStart");
    bool holding = false;
    bool over = false;
    for (int step = 0; step < 2000 && !over; ++step) {
        app.Send("wait 0.1");
        const auto dump = app.Dump();
        ASSERT_TRUE(dump) << "the app stopped answering at step " << step;
        dumps.push_back(Comparable(*dump));
        const std::string state = (*dump)["state"].is_string() ? (*dump)["state"].get<std::string>() : "";
        over = state == "GameOverState";
        const bool falling = state == "RoundState";
        if (falling != holding) app.Send(falling ? "key down Down" : "key up Down");
        holding = falling;
    }
    ASSERT_TRUE(over) << "the round did not end";
    app.Send("wait 0.7");
    app.Send("press buttonRestart");
    app.Send("wait 1");
    const auto restarted = app.Dump();
    ASSERT_TRUE(restarted);
    EXPECT_EQ((*restarted)["state"], "IdleState");
    dumps.push_back(Comparable(*restarted));
    app.CloseInput();
    ASSERT_EQ(app.Wait(), 0);

    const fs::path file = dir / "sent.txt";
    std::ofstream(file) << app.Sent();
    const std::string command = Binary() + " --headless --seed 5 --services offline --data-dir " + Data("file") +
                                " --script " + file.string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[65536];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0);
    std::istringstream lines(out);
    std::size_t i = 0;
    for (std::string line; std::getline(lines, line); ++i) {
        ASSERT_LT(i, dumps.size());
        EXPECT_EQ(Comparable(json::parse(line)), dumps[i]) << "dump " << i;
    }
    EXPECT_EQ(i, dumps.size());
}

}  // namespace
