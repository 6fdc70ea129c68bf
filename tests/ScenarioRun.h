/*
 * Gives a test its own temporary folder, optionally puts a save record there, then starts the app
 * through a shell and parses its standard output. The folder lasts as long as the object, so
 * successive runs share one data folder, while the script and error files are rewritten each time.
 * Call WriteRecord before Run, and read exitCode and Stderr after it.
 */
#pragma once
// Runs the real app headless through a script and collects the dumps it
// prints, one JSON object a line.
#include <gtest/gtest.h>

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

class ScenarioRun {
public:
    // The folder depends on the name alone and is wiped here, so objects alive at the same time
    // need different names.
    explicit ScenarioRun(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("vb-scenario-" + name)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
    }
    ~ScenarioRun() { std::filesystem::remove_all(dir_); }

    // A record in the data folder before the app starts.
    void WriteRecord(const VitrellBlocksSave& record) const {
        SaveManager<VitrellBlocksSave> writer((dir_ / "data").string());
        writer.model = record;
        writer.Save();
        writer.WaitForWrites();
    }

    // The dumps of the run; exitCode is the app's.
    std::vector<nlohmann::json> Run(const std::string& script, const std::string& options = "") {
        const char* path = std::getenv("VB_BINARY");
        const std::filesystem::path file = dir_ / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the app reads it.
        std::ofstream(file) << script;
        // VB_BINARY in the environment overrides the built-in path.
        const std::string command = std::string(path ? path : VB_BINARY_PATH) + " --headless --seed 7 --data-dir " +
                                    (dir_ / "data").string() + " " + options + " --script " + file.string() + " 2>" +
                                    (dir_ / "stderr.txt").string();
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {};
        char buffer[4096];
        // Reads to the end of the output before pclose, so the app cannot stall on a full pipe.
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
        std::ifstream in(dir_ / "stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    int exitCode = -1;

private:
    std::filesystem::path dir_;
};
