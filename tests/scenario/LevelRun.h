#pragma once
// Runs the real app headless through a script and reads the dumps it
// writes, with a record put in its data folder beforehand.
#include <algorithm>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

class LevelRunTest : public ScenarioFixture {
protected:
    using json = nlohmann::json;

    // A record in the data folder before the app starts.
    void WriteRecord(const VitrellBlocksSave& record) {
        SaveManager<VitrellBlocksSave> writer(DataDir().string());
        writer.model = record;
        writer.Save();
        writer.WaitForWrites();
    }

    // The dumps the script wrote to standard output, one per line.
    std::vector<json> Run(const std::string& script, int& exitCode) {
        return RunDumps("--seed 7 --services offline", script, exitCode);
    }
    static bool Has(const json& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};
