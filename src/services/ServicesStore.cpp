#include "services/ServicesStore.h"

#include <charconv>
#include <system_error>

#include "services/FileServicesStore.h"
#ifdef VB_HAVE_SQLITE
#include "services/SqliteServicesStore.h"
#endif

namespace svc {

int StepsFromName(std::string_view name) {
    constexpr std::string_view suffix = "_times";
    if (!name.ends_with(suffix)) return 0;
    name.remove_suffix(suffix.size());
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string_view::npos) return 0;
    const std::string_view digits = name.substr(underscore + 1);
    int steps = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), steps);
    if (error != std::errc{} || end != digits.data() + digits.size() || steps < 1) return 0;
    return steps;
}

eng::Status ServicesStore::AddScore(std::string_view leaderboardId, std::int64_t score, std::int64_t time) {
    auto added = AddRun(leaderboardId, score, time);
    if (!added) return eng::Fail(added.error());
    return eng::Ok();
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
    return FileServicesStore::OpenOrReplace(path, std::move(achievements), playerName, log);
}

}  // namespace svc
