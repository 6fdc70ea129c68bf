#pragma once
// Runs the real app headless through a script and reads the dumps it
// writes, with a record put in its data folder beforehand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

class LevelRunTest : public ::testing::Test {
protected:
    using json = nlohmann::json;
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vb-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A record in the data folder before the app starts.
    void WriteRecord(const VitrellBlocksSave& record) {
        SaveManager<VitrellBlocksSave> writer((dir / "data").string());
        writer.model = record;
        writer.Save();
        writer.WaitForWrites();
    }

    // The dumps the script wrote to standard output, one per line.
    std::vector<json> Run(const std::string& script, int& exitCode) {
        const char* path = std::getenv("VB_BINARY");
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file) << script;
        const std::string command = std::string(path ? path : VB_BINARY_PATH) +
                                    " --headless --seed 7 --services offline --data-dir " + (dir / "data").string() +
                                    " --script " + file.string() + " 2>" + (dir / "stderr.txt").string();
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {};
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int status = pclose(pipe);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::vector<json> dumps;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
        return dumps;
    }
    std::string Stderr() const {
        std::ifstream in(dir / "stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Has(const json& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};
