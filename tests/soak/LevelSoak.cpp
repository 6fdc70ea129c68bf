// Long play with the level bot through the real scenes, headless: rounds to
// game over and restarts, pauses, focus losses and round trips through the
// main menu, all by the same input a player gives (taps on buttons, keys,
// focus events). Two uses:
//
//   vb-level-soak soak [--seconds S] [--pieces N] [--data-dir DIR] [--trace yes]
//       Plays for S seconds of wall time (0: no limit) or N pieces,
//       whichever comes first, sampling the resident memory. Fails (exit 1)
//       when the mean of the last quarter of the samples is more than 10 %
//       above the first quarter's. Run it under the sanitizers to catch
//       memory faults too.
//
//   vb-level-soak kill [--kills K] [--data-dir DIR]
//       Starts a game that saves after every landed piece, kills it with
//       SIGKILL at a random moment, and checks the save file; K times, each
//       game carrying on from what the last one left. After every kill the
//       file (or, between the two renames of a write, its backup) must load,
//       and the best score and most rows must not be below what the killed
//       game had reported as written to disk.
#include "engine/backend/sdl/SdlFontRasterizer.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "LevelBot.h"
#include "app/ButtonLocator.h"
#include "engine/core/Engine.h"
#include "engine/anim/Fader.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/core/Random.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "game/BrixelState.h"
#include "game/GameField.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/Scenes.h"
#include "engine/backend/desktop/DesktopThreads.h"
#include "app/AppContext.h"

namespace {
using eng::InputEvent;
using Type = InputEvent::Type;
using Clock = std::chrono::steady_clock;

constexpr float DT = 1.f / 60.f;
constexpr int RENDER_EVERY = 30;       // frames between two drawn frames
constexpr int SAMPLE_EVERY = 120;      // frames between two memory samples
constexpr double GROWTH_LIMIT = 0.10;  // of the first quarter's mean

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Plays the game as a player would, one frame per Step.
class Player {
public:
    Player(const std::string& dataDir, std::uint64_t seed) : rng_(seed) {
        eng::Platform::SetDataDir(dataDir);
        eng::Random::Seed(seed);
        // The app's threads, so that saves are written off the frame as in play.
        engine_.UseWork(eng::DesktopWork(true));
        context_ = std::make_unique<AppContext>(engine_, dataDir);
        scenes::RegisterScenes(engine_);
        engine_.LoadSceneNow(scenes::kStartupScene);
    }

    void Step() {
        std::vector<InputEvent> events = std::exchange(nextFrame_, {});
        // A scene load destroyed the level the bot was playing.
        if (engine_.clock().sceneLoadTime != levelLoadedAt_ || engine_.FindComponent<GameField>() != game_) DropBot();
        Decide(events);
        if (bot_ && !reckless_ && waitFrames_ == 0) bot_->Act();
        engine_.Step(DT, events);
        if (++frames_ % RENDER_EVERY == 0) backend_.RenderFrame(engine_);
    }

    [[nodiscard]] long long Frames() const { return frames_; }
    [[nodiscard]] int Pieces() const { return piecesBefore_ + (bot_ ? bot_->pieces : 0); }
    int levels = 0, gameOvers = 0, pauses = 0, focusLosses = 0, menuTrips = 0;

private:
    void Tap(std::vector<InputEvent>& events, const std::string& button) {
        (void)app::TapButton(engine_, button, events, nextFrame_);
    }
    void Key(std::vector<InputEvent>& events, eng::Key key) {
        InputEvent down;
        down.type = Type::KeyDown;
        down.key = key;
        events.push_back(down);
        InputEvent up = down;
        up.type = Type::KeyUp;
        nextFrame_.push_back(up);
    }
    void Focus(std::vector<InputEvent>& events, bool gained) {
        InputEvent e;
        e.type = gained ? Type::FocusGained : Type::FocusLost;
        events.push_back(e);
    }

    // The bot plays one level; its pieces count on.
    void DropBot() {
        if (bot_) piecesBefore_ += bot_->pieces;
        bot_.reset();
    }

    void Decide(std::vector<InputEvent>& events) {
        if (waitFrames_ > 0) {
            --waitFrames_;
            return;
        }
        if (engine_.fader().IsFading()) return;
        const std::vector<std::string> buttons = app::VisibleButtonNames(engine_);
        if (engine_.SceneName() != "Level") {
            DropBot();
            if (Has(buttons, "buttonStart")) {
                Tap(events, "buttonStart");
                waitFrames_ = 20;
            }
            return;
        }
        GameField* game = engine_.FindComponent<GameField>();
        if (!game) return;
        if (!bot_) {
            levelLoadedAt_ = engine_.clock().sceneLoadTime;
            game_ = game;
            DropBot();
            bot_ = std::make_unique<LevelBot>(*game);
            ++levels;
            reckless_ = false;
            overCounted_ = false;
        }
        if (Has(buttons, "buttonTutorialStart")) {
            Tap(events, "buttonTutorialStart");
            waitFrames_ = 20;
            return;
        }
        const BrixelState* state = game->GetCurrentState();
        const std::string id = state ? state->id : std::string();
        if (id == "GameOverState") {
            if (!Has(buttons, "buttonRestart")) return;
            gameOvers += std::exchange(overCounted_, true) ? 0 : 1;
            const bool home = gameOvers % 3 == 0;
            menuTrips += home ? 1 : 0;
            Tap(events, home ? "buttonHome" : "buttonRestart");
            waitFrames_ = 30;
            return;
        }
        if (focusLost_) {
            Focus(events, true);
            focusLost_ = false;
            waitFrames_ = 10;
            return;
        }
        if (game->IsPaused()) {
            if (!Has(buttons, "buttonResume")) return;
            Tap(events, homeAfterPause_ ? "buttonHome" : "buttonResume");
            homeAfterPause_ = false;
            waitFrames_ = 30;
            return;
        }
        if (reckless_ && id == "RoundState") game->OnFallButtonDown();
        // Something else happens at some landings.
        const int pieces = Pieces();
        if (pieces == lastDisturbed_ || id != "RoundState") return;
        lastDisturbed_ = pieces;
        const unsigned roll = rng_() % 100;
        if (roll < 6) {
            Key(events, eng::Key::Escape);
            ++pauses;
            homeAfterPause_ = rng_() % 4 == 0;
            menuTrips += homeAfterPause_ ? 1 : 0;
            waitFrames_ = 40;
        } else if (roll < 10) {
            Focus(events, false);
            ++focusLosses;
            focusLost_ = true;
            waitFrames_ = 25;
        } else if (roll < 13) {
            reckless_ = true;  // a careless spell: the round ends soon
        }
    }

    eng::Engine engine_{eng::MakeSdlFontRasterizer()};
    std::unique_ptr<AppContext> context_;  // goes before its engine
    eng::HeadlessBackend backend_;
    std::mt19937_64 rng_;
    std::unique_ptr<LevelBot> bot_;
    std::vector<InputEvent> nextFrame_;
    double levelLoadedAt_ = -1.0;
    const GameField* game_ = nullptr;  // the level the bot plays
    long long frames_ = 0;
    int piecesBefore_ = 0;
    int lastDisturbed_ = -1;
    int waitFrames_ = 0;
    bool reckless_ = false;
    bool overCounted_ = false;
    bool focusLost_ = false;
    bool homeAfterPause_ = false;
};

std::string Option(int argc, char** argv, const std::string& name, const std::string& fallback) {
    for (int i = 2; i + 1 < argc; ++i)
        if (argv[i] == name) return argv[i + 1];
    return fallback;
}

std::string FreshFolder(const std::string& given) {
    if (!given.empty()) {
        std::filesystem::create_directories(given);
        return given;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "vb-soak-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

double Mean(const std::vector<std::size_t>& v, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(v[i]);
    return sum / static_cast<double>(to - from);
}

int Soak(int argc, char** argv) {
    const double seconds = std::stod(Option(argc, argv, "--seconds", "120"));
    const int maxPieces = std::stoi(Option(argc, argv, "--pieces", "2000000000"));
    const std::string folder = FreshFolder(Option(argc, argv, "--data-dir", ""));
    const bool trace = Option(argc, argv, "--trace", "no") == "yes";
    std::vector<std::size_t> samples;
    const auto start = Clock::now();
    {
        Player player(folder, 17);
        while (player.Pieces() < maxPieces &&
               (seconds <= 0 || std::chrono::duration<double>(Clock::now() - start).count() < seconds)) {
            player.Step();
            // Sampling starts once the second level has loaded: by then the
            // pools, caches and first-use allocations have settled.
            if (player.levels >= 2 && player.Frames() % SAMPLE_EVERY == 0) {
                samples.push_back(ResidentBytes());
                if (trace) std::printf("rss %.1f MB, %d level loads, %d pieces\n", samples.back() / 1e6, player.levels, player.Pieces());
            }
        }
        SaveManager<VitrellBlocksSave>::Instance().WaitForWrites();
        std::printf("soak: %.0f s, %lld frames, %d pieces, %d level loads, %d game overs, %d pauses, "
                    "%d focus losses, %d menu round trips\n",
                    std::chrono::duration<double>(Clock::now() - start).count(), player.Frames(), player.Pieces(),
                    player.levels, player.gameOvers, player.pauses, player.focusLosses, player.menuTrips);
    }
    if (samples.size() < 8) {
        std::printf("soak: too short to judge memory (%zu samples)\n", samples.size());
        return 1;
    }
    const std::size_t quarter = samples.size() / 4;
    const double first = Mean(samples, 0, quarter);
    const double last = Mean(samples, samples.size() - quarter, samples.size());
    const double growth = last / first - 1.0;
    std::printf("soak: resident memory, first quarter %.1f MB, last quarter %.1f MB, growth %+.1f %% (limit %+.0f %%)\n",
                first / 1e6, last / 1e6, growth * 100.0, GROWTH_LIMIT * 100.0);
    std::filesystem::remove_all(folder);
    return growth > GROWTH_LIMIT ? 1 : 0;
}

// The game whose kills the parent counts: plays for ever, saving on every
// frame besides its own saves (so that most kills fall inside a write), and
// after every landed piece waits until its saves are on disk and reports
// the progress they hold.
[[noreturn]] void PlayAndReport(const std::string& folder, std::uint64_t seed, int reportFd) {
    Player player(folder, seed);
    SaveManager<VitrellBlocksSave>& saves = SaveManager<VitrellBlocksSave>::Instance();
    int reported = 0;
    for (;;) {
        player.Step();
        if (player.Frames() > 2)
            for (int i = 0; i < 3; ++i) saves.Save();  // the writer is seldom idle
        if (player.Pieces() == reported) continue;
        reported = player.Pieces();
        saves.WaitForWrites();
        const std::string line =
            std::to_string(saves.model.highscore) + " " + std::to_string(saves.model.maxLinesRemoved) + "\n";
        if (::write(reportFd, line.data(), line.size()) < 0) std::_Exit(3);
    }
}

std::optional<VitrellBlocksSave> Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto read = VitrellBlocksSaveFormat{}.Deserialize(bytes);
    if (!read) return std::nullopt;
    return *read;
}

int Kill(int argc, char** argv) {
    const int kills = std::stoi(Option(argc, argv, "--kills", "50"));
    const std::string folder = FreshFolder(Option(argc, argv, "--data-dir", ""));
    const std::string file = folder + "/VitrellBlocksSave.dat";
    std::mt19937 rng(std::random_device{}());
    int bestHigh = 0, bestRows = 0, killedWhileSaving = 0;
    const auto start = Clock::now();
    for (int k = 1; k <= kills; ++k) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return 2;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            PlayAndReport(folder, rng(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Start-up takes a while; the kill falls anywhere in the first
        // second and a half of play after the first landing.
        std::string reports;
        char chunk[4096];
        ssize_t n = ::read(pipeFds[0], chunk, sizeof chunk);  // the first landing
        if (n > 0) reports.append(chunk, static_cast<std::size_t>(n));
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 1'500'000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while ((n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0) reports.append(chunk, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
        if (!WIFSIGNALED(status)) {
            std::printf("kill %d: the game ended by itself (status %d)\n", k, status);
            return 1;
        }
        // The last whole line is the newest progress known to be on disk.
        int durableHigh = 0, durableRows = 0;
        const auto lastEnd = reports.rfind('\n');
        if (lastEnd != std::string::npos) {
            const auto lineStart = reports.rfind('\n', lastEnd - 1);
            std::sscanf(reports.c_str() + (lineStart == std::string::npos ? 0 : lineStart + 1), "%d %d", &durableHigh,
                        &durableRows);
        }
        std::optional<VitrellBlocksSave> record = Load(file);
        if (!record && !std::filesystem::exists(file)) record = Load(file + ".bak");
        if (!record) {
            std::printf("kill %d: neither the save file nor its backup loads\n", k);
            return 1;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename();
            if (name.find(".unreadable") != std::string::npos) {
                std::printf("kill %d: a file was set aside as unreadable: %s\n", k, name.c_str());
                return 1;
            }
            killedWhileSaving += name.ends_with(".tmp") ? 1 : 0;
        }
        const int wantHigh = std::max(durableHigh, bestHigh), wantRows = std::max(durableRows, bestRows);
        if (record->highscore < wantHigh || record->maxLinesRemoved < wantRows) {
            std::printf("kill %d: progress went back: best score %d, rows %d on disk; %d, %d were saved\n", k,
                        record->highscore, record->maxLinesRemoved, wantHigh, wantRows);
            return 1;
        }
        bestHigh = record->highscore;
        bestRows = record->maxLinesRemoved;
    }
    std::printf("kill test: %d kills in %.0f s (%d during a write), best score %d, most rows %d: nothing lost\n", kills,
                std::chrono::duration<double>(Clock::now() - start).count(), killedWhileSaving, bestHigh, bestRows);
    if (Option(argc, argv, "--data-dir", "").empty()) std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetEcho(false);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // the figures survive a sanitizer's abort at exit
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "soak") return Soak(argc, argv);
    if (mode == "kill") return Kill(argc, argv);
    std::fprintf(stderr, "usage: vb-level-soak soak [--seconds S] [--pieces N] [--data-dir DIR] [--trace yes]\n"
                         "       vb-level-soak kill [--kills K] [--data-dir DIR]\n");
    return 2;
}
