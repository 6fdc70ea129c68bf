/*
 * Opens the store that keeps the game services' data and decides what happens when its file does
 * not open. OpenServicesStore picks the implementation, and the shared recovery in OpenOrSetAside
 * leaves the file alone, replaces it or falls back to memory, depending on the fault the opener
 * reports. The rest are small lookups: store kinds, their file names and the step count written in
 * an achievement's name.
 */
#include "services/ServicesStore.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "services/FileServicesStore.h"
#ifdef VB_HAVE_SQLITE
#include "services/SqliteServicesStore.h"
#endif

namespace svc {

// Only the number right before the suffix counts: "clear_4_lines_150_times" loses "_times", the
// last underscore then leaves "150", and the answer is 150.
int StepsFromName(std::string_view name) {
    constexpr std::string_view suffix = "_times";
    if (!name.ends_with(suffix)) return 0;
    name.remove_suffix(suffix.size());
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string_view::npos) return 0;
    const std::string_view digits = name.substr(underscore + 1);
    int steps = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), steps);
    // An empty, partly numeric or overflowing number gives 0, as does one below 1, so such a name
    // counts as a one-shot achievement.
    if (error != std::errc{} || end != digits.data() + digits.size() || steps < 1) return 0;
    return steps;
}

eng::Status ServicesStore::AddScore(std::string_view leaderboardId, std::int64_t score, std::int64_t time) {
    auto added = AddRun(leaderboardId, score, time);
    if (!added) return eng::Fail(added.error());
    return eng::Ok();
}

std::unique_ptr<ServicesStore> OpenOrSetAside(const std::string& path, const StoreOpener& open,
                                              std::initializer_list<const char*> companions,
                                              std::vector<std::string>& log) {
    namespace fs = std::filesystem;
    // Answers null when even the store in memory does not open, so callers must be ready for that.
    const auto inMemory = [&]() -> std::unique_ptr<ServicesStore> {
        StoreOpenFault ignored = StoreOpenFault::Unavailable;
        auto memory = open(":memory:", ignored);
        return memory ? std::move(memory).value() : nullptr;
    };
    // Starts as Unavailable, so an opener that fails without setting the fault never gets an
    // existing file moved.
    StoreOpenFault fault = StoreOpenFault::Unavailable;
    auto opened = open(path, fault);
    if (opened) return std::move(opened).value();
    log.push_back("services store: " + path + " cannot be opened: " + opened.error());
    std::error_code ec;
    if (fault == StoreOpenFault::Unavailable && fs::exists(path, ec)) {
        // Nothing says the store is damaged, and a store set aside now would
        // take another writer's commit and this player's progress out of
        // view. It stays where it is for the next start.
        log.push_back("services store: left " + path + " where it is; keeping this run's services in memory only");
        return inMemory();
    }

    std::string aside;
    // Takes the first free number, so earlier copies are not overwritten. With 1 to 999 all taken,
    // `aside` stays empty, nothing is moved and the run ends up in memory.
    for (int n = 1; n < 1000 && aside.empty(); ++n) {
        const std::string candidate = path + ".unreadable-" + std::to_string(n);
        if (!fs::exists(candidate, ec)) aside = candidate;
    }
    bool moved = false;
    if (!aside.empty() && fs::exists(path, ec)) {
        fs::rename(path, aside, ec);
        moved = !ec;
        if (moved) {
            // A journal travels with its store, so the copy kept aside stays
            // whole and the fresh store does not replay it.
            for (const char* suffix : companions) {
                // Has its own error code: a companion that cannot be moved does not undo the
                // store's move.
                std::error_code ignored;
                if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
            }
            log.push_back("services store: kept the unreadable store as " + aside);
        } else {
            log.push_back("services store: cannot set " + path + " aside: " + ec.message());
        }
    }
    // Opens the path again only when nothing is left there; a damaged file that could not be moved
    // is not touched.
    if (moved || !fs::exists(path, ec)) {
        StoreOpenFault ignored = StoreOpenFault::Unavailable;
        auto fresh = open(path, ignored);
        if (fresh) {
            log.push_back("services store: started a fresh store at " + path);
            return std::move(fresh).value();
        }
        log.push_back("services store: a fresh store cannot be made: " + fresh.error());
    }
    log.push_back("services store: keeping this run's services in memory only");
    return inMemory();
}

StoreKind DefaultStoreKind() {
#ifdef VB_HAVE_SQLITE
    return StoreKind::Sqlite;
#else
    return StoreKind::File;
#endif
}

const char* StoreFileName(StoreKind kind) {
    return kind == StoreKind::Sqlite ? "services.sqlite3" : "services.json";
}

std::optional<StoreKind> ParseStoreKind(std::string_view word) {
    if (word == "sqlite") return StoreKind::Sqlite;
    if (word == "file") return StoreKind::File;
    return std::nullopt;
}

std::unique_ptr<ServicesStore> OpenServicesStore(StoreKind kind, const std::string& path,
                                                 std::vector<AchievementDef> achievements,
                                                 const std::string& playerName, std::vector<std::string>& log) {
#ifdef VB_HAVE_SQLITE
    if (kind == StoreKind::Sqlite)
        return SqliteServicesStore::OpenOrReplace(path, std::move(achievements), playerName, log);
#else
    (void)kind;
#endif
    // Reached for StoreKind::File, and for either kind in a build without SQLite.
    return FileServicesStore::OpenOrReplace(path, std::move(achievements), playerName, log);
}

}  // namespace svc
