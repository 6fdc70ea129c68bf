#pragma once
// A fixture for scenario tests: a fresh folder per test with a data folder
// inside, and a run of the real app headless through a script, read back as
// the exit code and the dumps it printed, one per line.
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class ScenarioFixture : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vb-scenario-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));  // apart from the same test run by another checkout at once
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    [[nodiscard]] std::filesystem::path DataDir() const { return dir / "data"; }

    // `args` go after --headless and --data-dir; standard error goes to Stderr().
    std::vector<nlohmann::json> RunDumps(const std::string& args, const std::string& script, int& exitCode) {
        const char* binary = std::getenv("VB_BINARY");
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file) << script;
        const std::string command = std::string(binary ? binary : VB_BINARY_PATH) + " --headless --data-dir " +
                                    DataDir().string() + " " + args + " --script " + file.string() + " 2>" +
                                    (dir / "stderr.txt").string();
        std::string out;
        exitCode = -1;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {};
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int status = pclose(pipe);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::vector<nlohmann::json> dumps;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }

    [[nodiscard]] std::string Stderr() const {
        std::ifstream in(dir / "stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};
