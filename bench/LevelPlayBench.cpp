// How many times faster than real time a headless level runs while a simple
// bot plays it, from the count-down to game over (or to a cap of play time),
// with the rows it cleared and when the round ended. One game per seed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "LevelBot.h"
#include "LevelRig.h"

namespace {
// Play time after which a game that goes on is stopped.
constexpr double CAP_SECONDS = 30.0 * 60.0;

void BM_BotPlaysALevel(benchmark::State& state) {
    const auto seed = static_cast<unsigned>(state.range(0));
    double factor = 0.0;
    double endedAt = 0.0;
    int rows = 0;
    int score = 0;
    int topSpeed = 0;
    int pieces = 0;
    bool over = false;
    for (auto _ : state) {
        LevelRig rig(seed);
        LevelBot bot(*rig.game);
        const double startGame = rig.engine.clock().time;
        const auto start = std::chrono::steady_clock::now();
        while (rig.engine.clock().time - startGame < CAP_SECONDS) {
            bot.Act();
            rig.Step();
            // The round data are reset at game over, so keep the highest seen.
            rows = std::max(rows, LevelRig::Record().linesRemoved);
            score = std::max(score, LevelRig::Record().score);
            topSpeed = std::max(topSpeed, LevelRig::Record().speedLevel);
            if (rig.StateId() == "GameOverState") {
                over = true;
                break;
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        endedAt = rig.game->Round().LevelTime();
        factor = (rig.engine.clock().time - startGame) / wall;
        pieces = bot.pieces;
    }
    state.counters["x_real_time"] = factor;
    state.counters["rows"] = rows;
    state.counters["score"] = score;
    state.counters["top_speed_level"] = topSpeed;
    state.counters["pieces"] = pieces;
    state.counters["game_over"] = over ? 1 : 0;
    state.counters["ended_at_level_s"] = endedAt;
}
}  // namespace

BENCHMARK(BM_BotPlaysALevel)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
