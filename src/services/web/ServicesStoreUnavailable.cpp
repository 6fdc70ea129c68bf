// The services store of the browser build, for now: SQLite is not part of
// the page, so the store does not open and the local services run without
// one (sign-in, adverts and screens work; scores, awards and saved games are
// not kept). The browser-local store behind this interface replaces it.
#include <charconv>

#include "services/ServicesStore.h"

namespace svc {
namespace {
// One text for each failure below and for the log line, so callers see the same reason whichever
// call they made.
constexpr const char* kMissing = "the services store is not available in the browser build";
}

// Reads the step count from the end of a name: "rows_50_times" loses its suffix, the last
// underscore splits off "50", and the result is 50. Zero means the name carries no count, which is
// also the answer for "50_times", where no underscore is left before the digits.
int StepsFromName(std::string_view name) {
    constexpr std::string_view suffix = "_times";
    if (!name.ends_with(suffix)) return 0;
    name.remove_suffix(suffix.size());
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string_view::npos) return 0;
    const std::string_view digits = name.substr(underscore + 1);
    int steps = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), steps);
    // Refuses empty digits and numbers too large for int through the error, trailing characters as
    // in "50x" through the end pointer, and zero or negative counts through the last test.
    if (error != std::errc{} || end != digits.data() + digits.size() || steps < 1) return 0;
    return steps;
}

// The path, achievements and player name are ignored, so the result is the same for any input and
// nothing is created.
eng::Result<std::unique_ptr<ServicesStore>> ServicesStore::Open(const std::string&, std::vector<AchievementDef>,
                                                                const std::string&) {
    return eng::Result<std::unique_ptr<ServicesStore>>::Fail(kMissing);
}

eng::Result<std::unique_ptr<ServicesStore>> ServicesStore::Open(const std::string&, std::vector<AchievementDef>,
                                                                const std::string&, OpenFault& fault) {
    // Set before failing, so a caller can act on the kind of fault without comparing message text.
    fault = OpenFault::Unavailable;
    return eng::Result<std::unique_ptr<ServicesStore>>::Fail(kMissing);
}

std::unique_ptr<ServicesStore> ServicesStore::OpenOrReplace(const std::string&, std::vector<AchievementDef>,
                                                            const std::string&, std::vector<std::string>& log) {
    // The log is the only place this call gives a reason, since a null pointer carries none.
    log.push_back(std::string("services store: ") + kMissing + "; scores, awards and saved games are not kept");
    // Null is a normal result here, so the caller has to check it before using the store.
    return nullptr;
}

// Never reached: no store is ever made.
ServicesStore::~ServicesStore() = default;
// From here on each member fails with the same reason instead of returning an empty or default
// value, so a missing store can't be mistaken for a store with no data.
eng::Result<std::string> ServicesStore::PlayerName() { return eng::Result<std::string>::Fail(kMissing); }
eng::Status ServicesStore::SetPlayerName(const std::string&) { return eng::Fail(kMissing); }
eng::Status ServicesStore::AddScore(std::string_view, std::int64_t, std::int64_t) { return eng::Fail(kMissing); }
eng::Result<std::int64_t> ServicesStore::AddRun(std::string_view, std::int64_t, std::int64_t) {
    return eng::Result<std::int64_t>::Fail(kMissing);
}
// A failure, not false: false would be an answer about the run, while here nothing was looked up.
eng::Result<bool> ServicesStore::ReplaceRun(std::int64_t, std::int64_t, std::int64_t) {
    return eng::Result<bool>::Fail(kMissing);
}
// An empty board would look like one without scores, so this fails too.
eng::Result<LeaderboardView> ServicesStore::Leaderboard(std::string_view, int) {
    return eng::Result<LeaderboardView>::Fail(kMissing);
}
eng::Status ServicesStore::Increment(std::string_view, int, std::int64_t) { return eng::Fail(kMissing); }
eng::Status ServicesStore::ReportProgress(std::string_view, double, std::int64_t) { return eng::Fail(kMissing); }
eng::Result<std::vector<AchievementView>> ServicesStore::Achievements() {
    return eng::Result<std::vector<AchievementView>>::Fail(kMissing);
}
eng::Result<StoreFigures::Achievement> ServicesStore::AchievementFigure(std::string_view) {
    return eng::Result<StoreFigures::Achievement>::Fail(kMissing);
}
eng::Result<SavedGameRecord> ServicesStore::OpenSaved(const std::string&, ConflictResolution) {
    return eng::Result<SavedGameRecord>::Fail(kMissing);
}
eng::Result<std::vector<std::uint8_t>> ServicesStore::ReadSaved(const std::string&, std::int64_t) {
    return eng::Result<std::vector<std::uint8_t>>::Fail(kMissing);
}
// The data passed in is dropped; a caller must not treat the game as saved unless the result
// succeeds.
eng::Result<SavedGameRecord> ServicesStore::CommitSaved(const std::string&, std::int64_t, const SavedGameUpdate&,
                                                        const std::vector<std::uint8_t>&, std::int64_t) {
    return eng::Result<SavedGameRecord>::Fail(kMissing);
}
eng::Result<std::vector<SavedGameRecord>> ServicesStore::SavedGames() {
    return eng::Result<std::vector<SavedGameRecord>>::Fail(kMissing);
}
eng::Status ServicesStore::ReplaceSaved(const std::string&, const std::vector<std::uint8_t>&, std::int64_t) {
    return eng::Fail(kMissing);
}
eng::Result<StoreFigures> ServicesStore::Figures(std::string_view) { return eng::Result<StoreFigures>::Fail(kMissing); }
// Fails even though there is nothing to clear, in line with the other writes.
eng::Status ServicesStore::Reset() { return eng::Fail(kMissing); }

}  // namespace svc
