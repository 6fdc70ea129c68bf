// Looks inside the local game services' store of a data folder.
//
//   vb-services-tool DATA_DIR                     prints player, leaderboard, achievements, saved games
//   vb-services-tool DATA_DIR json                the same as one JSON object
//   vb-services-tool DATA_DIR export NAME FILE    writes the bytes of saved game NAME to FILE
//   vb-services-tool DATA_DIR import NAME FILE    makes FILE's bytes the only version of saved game NAME
//   vb-services-tool DATA_DIR player NAME         renames the local player
//   vb-services-tool DATA_DIR reset               forgets every score, step and saved game
//
// Run it while the game is closed: the game's store thread owns the store.
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/desktop/DesktopHost.h"
#include "progress/AchievementCatalog.h"
#include "progress/GPGSIds.h"
#include "progress/SaveFileStore.h"
#include "services/ServicesStore.h"

namespace {

int Usage() {
    std::cerr << "usage: vb-services-tool DATA_DIR [json | export NAME FILE | import NAME FILE | player NAME | reset]\n";
    return 2;
}

// Whole seconds since the Unix epoch, the unit Date takes; import stamps the saved game with it.
std::int64_t Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Formats in UTC, so the output doesn't depend on the machine's time zone: 0 gives "1970-01-01
// 00:00:00". gmtime_r fills the local struct instead of a buffer shared with other callers.
std::string Date(std::int64_t unixTime) {
    const std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// Builds the object from the board and saved games main has already read, and asks the store
// itself for the figures. If those can't be had the rest is still returned, with runs as 0 and
// achievements as an empty object.
nlohmann::json AsJson(svc::ServicesStore& store, const svc::LeaderboardView& board,
                      const std::vector<svc::SavedGameRecord>& saved) {
    const auto figures = store.Figures(GPGSIds::leaderboard_vitrell_blocks);
    nlohmann::json out;
    out["player"] = board.playerName;
    // Both arms are wrapped in json because the conditional needs one common type. Null keeps "no
    // best yet" apart from a best score of 0.
    out["leaderboardBest"] = board.hasBest ? nlohmann::json(board.best) : nlohmann::json(nullptr);
    out["runs"] = figures ? figures->runs : 0;
    // Set to an empty array first, so a board without runs comes out as [] and not as null;
    // achievements and savedGames are started the same way.
    out["topRuns"] = nlohmann::json::array();
    for (const svc::ScoreEntry& e : board.topRuns) out["topRuns"].push_back({{"score", e.score}, {"time", e.unixTime}});
    out["achievements"] = nlohmann::json::object();
    if (figures)
        for (const auto& [name, a] : figures->achievements)
            out["achievements"][name] = {{"steps", a.steps}, {"total", a.total}, {"unlocked", a.unlocked}};
    out["savedGames"] = nlohmann::json::array();
    // Versions that share a name each get their own entry here, with no mark for a conflict; a
    // reader has to compare the names.
    for (const svc::SavedGameRecord& s : saved)
        out["savedGames"].push_back({{"name", s.name},
                                     {"revision", s.revision},
                                     {"bytes", s.data.size()},
                                     {"playedTime", s.playedSeconds},
                                     {"modified", s.modifiedTime},
                                     {"description", s.description}});
    return out;
}

void Print(const svc::LeaderboardView& board, const std::vector<svc::AchievementView>& achievements,
           const std::vector<svc::AchievementDef>& catalogue, const std::vector<svc::SavedGameRecord>& saved) {
    std::cout << "player: " << board.playerName << "\n";
    std::cout << "leaderboard best: " << (board.hasBest ? std::to_string(board.best) : "none") << "\n";
    for (const svc::ScoreEntry& e : board.topRuns) std::cout << "  " << e.score << "  " << Date(e.unixTime) << " UTC\n";
    std::cout << "achievements:\n";
    // The views are matched to their names by position alone, so achievements and catalogue must
    // be in the same order. The double bound keeps the index inside both if their lengths differ.
    for (std::size_t i = 0; i < achievements.size() && i < catalogue.size(); ++i) {
        const svc::AchievementView& a = achievements[i];
        std::cout << "  " << catalogue[i].name << "  ";
        // Progress is shown only for achievements counted in steps: 3 of 10 prints "3 / 10
        // locked", while a total of 0 prints just the state.
        if (a.totalSteps > 0) std::cout << a.steps << " / " << a.totalSteps << "  ";
        std::cout << (a.unlocked ? "unlocked " + Date(a.unlockedUnixTime) + " UTC" : "locked") << "\n";
    }
    std::cout << "saved games:" << (saved.empty() ? " none" : "") << "\n";
    // Versions of one name come best first; the others are conflicts that
    // the game's next open of the saved game drops.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const svc::SavedGameRecord& s = saved[i];
        // Only the entry just before is compared, so this relies on versions of one name being
        // adjacent. For names a, a, b the second a alone is marked.
        const bool conflict = i > 0 && saved[i - 1].name == s.name;
        std::cout << "  " << s.name << "  " << s.data.size() << " bytes  played " << s.playedSeconds << " s  modified "
                  << Date(s.modifiedTime) << " UTC  \"" << s.description << "\""
                  << (conflict ? "  (conflicting version, dropped at the next open)" : "") << "\n";
    }
}

// The bytes of a file to import, at most as many as the game reads of a save
// record; anything longer (an endless input, a file of gigabytes) is refused
// with why, before the store is opened.
std::optional<std::vector<std::uint8_t>> ReadImport(const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > SaveFileStore::READ_LIMIT) {
            why = path + " is larger than a saved game can be (" + std::to_string(SaveFileStore::READ_LIMIT) +
                  " bytes); nothing was imported";
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    if (*argv[1] == '\0') {
        // "" + "/services.sqlite3" would name a store in the filesystem's root.
        std::cerr << "vb-services-tool: the data folder is empty\n";
        return Usage();
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    const std::string path = std::string(argv[1]) + "/services.sqlite3";
    const std::string command = args.empty() ? "print" : args[0];
    const bool writes = command == "import" || command == "reset" || command == "player";
    std::vector<std::uint8_t> imported;
    if (command == "import" && args.size() == 3) {
        std::string why;
        auto bytes = ReadImport(args[2], why);
        if (!bytes) {
            std::cerr << "vb-services-tool: " << why << "\n";
            return 1;
        }
        imported = std::move(*bytes);
    }
    if (!writes && !std::filesystem::exists(path)) {
        std::cerr << "vb-services-tool: no store at " << path << "\n";
        return 1;
    }
    auto opened = svc::ServicesStore::Open(path, AchievementCatalog(), eng::LoginName(eng::ProcessEnvironment()));
    if (!opened) {
        std::cerr << "vb-services-tool: " << path << " cannot be opened: " << opened.error() << "\n";
        return 1;
    }
    svc::ServicesStore& store = **opened;
    const auto fail = [](const std::string& why) {
        std::cerr << "vb-services-tool: " << why << "\n";
        return 1;
    };

    if (command == "print" || command == "json") {
        if (args.size() > 1) return Usage();
        const auto board = store.Leaderboard(GPGSIds::leaderboard_vitrell_blocks);
        const auto achievements = store.Achievements();
        const auto saved = store.SavedGames();
        if (!board || !achievements || !saved) return fail("the store cannot be read");
        if (command == "json") std::cout << AsJson(store, *board, *saved).dump(2) << "\n";
        else Print(*board, *achievements, store.Catalogue(), *saved);
        return 0;
    }
    if (command == "export" && args.size() == 3) {
        const auto saved = store.SavedGames();
        if (!saved) return fail(saved.error());
        for (const svc::SavedGameRecord& s : *saved) {
            if (s.name != args[1]) continue;  // the first of a name is the version the game would keep
            std::ofstream out(args[2], std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(s.data.data()), static_cast<std::streamsize>(s.data.size()));
            if (!out) return fail("cannot write " + args[2]);
            return 0;
        }
        return fail("no saved game named " + args[1]);
    }
    if (command == "import" && args.size() == 3) {
        if (eng::Status s = store.ReplaceSaved(args[1], imported, Now()); !s) return fail(s.error());
        return 0;
    }
    if (command == "player" && args.size() == 2) {
        if (eng::Status s = store.SetPlayerName(args[1]); !s) return fail(s.error());
        return 0;
    }
    if (command == "reset" && args.size() == 1) {
        if (eng::Status s = store.Reset(); !s) return fail(s.error());
        return 0;
    }
    return Usage();
}
