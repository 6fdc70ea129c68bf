// Restarts the level 200 times headless, each time visiting the awards and
// leaderboard screens too, and prints the resident memory after the first and
// the last restart, the textures the registry holds, the
// slowest frame step of the restarts (the one that builds the level included)
// and the slowest drawing of a fresh level's first frame, as a screenshot
// draws it.
//
//     build/bench/level_restarts [RESTARTS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "LevelRig.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/TextureRegistry.h"
#include "ui/GameScreens.h"

namespace {
// Resident and peak resident memory of this process, in MiB.
void ReadMemory(double& rss, double& peak) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) rss = std::atof(line.c_str() + 6) / 1024.0;
        if (line.starts_with("VmHWM:")) peak = std::atof(line.c_str() + 6) / 1024.0;
    }
}

void PrintMemory(const char* when) {
    double rss = 0.0, peak = 0.0;
    ReadMemory(rss, peak);
    const eng::TextureRegistry& registry = eng::TextureRegistry::Instance();
    std::printf("%s: RSS %.1f MiB, peak %.1f MiB, %zu textures holding %.1f MiB\n", when, rss, peak,
                registry.LiveCount(), static_cast<double>(registry.LiveBytes()) / (1024.0 * 1024.0));
}
}  // namespace

int main(int argc, char** argv) {
    const int restarts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    LevelRig rig;
    eng::HeadlessBackend backend;
    double slowestStep = 0.0, slowestDraw = 0.0;
    const auto since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 1; i <= restarts; ++i) {
        rig.engine.LoadScene(scenes::kLevelScene);
        // The load frame, then a second of play.
        for (int frame = 0; frame < 60; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            rig.Step();
            slowestStep = std::max(slowestStep, since(start));
            if (frame == 0) {
                const auto drawStart = std::chrono::steady_clock::now();
                backend.RenderFrame(rig.engine);
                slowestDraw = std::max(slowestDraw, since(drawStart));
            }
        }
        // The service screens paint their pictures too; they must come from the
        // shared art as well.
        for (const char* screen : {GameScreens::AWARDS_SCENE, GameScreens::LEADERBOARD_SCENE}) {
            rig.engine.LoadScene(screen);
            for (int frame = 0; frame < 3; ++frame) rig.Step();
        }
        if (i == 1) PrintMemory("after 1 restart");
    }
    PrintMemory(("after " + std::to_string(restarts) + " restarts").c_str());
    std::printf("slowest frame step: %.1f ms, slowest first drawing: %.1f ms\n", slowestStep, slowestDraw);
    return 0;
}
