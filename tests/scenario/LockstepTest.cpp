// `--script -` in lockstep: a driver that sends one line, and after every
// `dump -` waits for the answer before it sends the next. The app must answer
// each dump once its frame has run, without a further line, and a round
// played that way must give the same dumps as the same lines read from a file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

namespace {
namespace fs = std::filesystem;
using apptest::AppProcess;
using apptest::Binary;
using nlohmann::json;

std::optional<json> Dump(AppProcess& app) {
    app.Send("dump -");
    const auto line = app.Answer();
    if (!line) return std::nullopt;
    return json::parse(*line);
}

class LockstepTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vb-lockstep-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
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
    AppProcess app(Args(Data("data"), "-"));
    app.Send("wait 0.5");
    const auto first = Dump(app);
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
    EXPECT_EQ(app.Finish(), 0);
}

// A driver that looks at every dump before it decides: it holds the fall
// button while a piece is in play and lets go otherwise, until the round is
// over. The lines it sent, read from a file, give the same dumps.
TEST_F(LockstepTest, ADriverThatWaitsForEveryAnswerPlaysAWholeRound) {
    AppProcess app(Args(Data("lockstep"), "-"));
    std::vector<json> dumps;
    app.Send("at 0.5 press buttonStart");
    bool holding = false;
    bool over = false;
    for (int step = 0; step < 2000 && !over; ++step) {
        app.Send("wait 0.1");
        const auto dump = Dump(app);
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
    const auto restarted = Dump(app);
    ASSERT_TRUE(restarted);
    EXPECT_EQ((*restarted)["state"], "IdleState");
    dumps.push_back(Comparable(*restarted));
    ASSERT_EQ(app.Finish(), 0);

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
