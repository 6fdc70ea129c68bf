/*
 * Keeps a player's runs, achievement awards and saved games in memory and mirrors them in one JSON
 * file. Opening reads and checks that file, or starts empty, then joins the achievement catalogue
 * to the awards so that later lookups by name find an entry. Reads are answered from the memory
 * copy alone. A change goes through one path: it is made on a copy, the whole copy is written
 * durably, and only then does it take the place of the old contents. Saved games may hold several
 * versions under one name; each has a revision number, and opening the game by name settles on one
 * version.
 */
#include "services/FileServicesStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/platform/Platform.h"
#include "engine/platform/PlatformHost.h"

namespace svc {
namespace {

using nlohmann::json;
// Written into each file and compared first on reading, so a changed value makes existing files
// count as damaged.
constexpr std::string_view FORMAT_NAME = "vitrell-services";
// A character's position is its six-bit value, for encoding and decoding alike, so the order is
// part of the file format.
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four characters; absent bytes count as zero
// bits and their characters become '='. The single byte 0x4D gives n = 0x4D0000, so indexes 19 and
// 16 and the text "TQ==". No bytes give an empty string.
std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // The group count is rounded up: 4 bytes need (4 + 2) / 3 = 2 groups, so 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) |
                                (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0u) |
                                (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0u);
        out += BASE64[(n >> 18) & 63];
        out += BASE64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? BASE64[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? BASE64[n & 63] : '=';
    }
    return out;
}

// Throws on anything but canonical padded base64, as the file's other faults do.
std::vector<std::uint8_t> DecodeBase64(const std::string& text) {
    // An empty text passes and decodes to no bytes, which is what the encoder writes for empty
    // data.
    if (text.size() % 4 != 0) throw std::runtime_error("saved game data is not base64");
    // strchr also finds the terminating zero, so '\0' has to be excluded by hand. '=' is not in
    // the alphabet and yields -1.
    const auto value = [](char c) -> int {
        const char* at = std::strchr(BASE64, c);
        return c != '\0' && at ? static_cast<int>(at - BASE64) : -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only at the end of the last group: "TQ==" has 2, "TWE=" has 1. In "TQ=A"
        // the count is 0, so its '=' is looked up as a plain character and throws.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            // Padded places add zero bits, so that n always ends up with 24 bits and the shifts
            // below fit. "TQ==" gives 19, 16, 0, 0, hence 0x4D0000, of which only the top byte is
            // kept.
            const int v = k >= 4 - pad ? 0 : value(text[i + static_cast<std::size_t>(k)]);
            if (v < 0) throw std::runtime_error("saved game data is not base64");
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

// The keys written here are the ones Deserialize asks for; change the two together, and raise the
// version when the meaning changes.
std::string Serialize(const FileServicesStore::Contents& c) {
    json runs = json::array();
    for (const auto& r : c.runs)
        runs.push_back({{"id", r.id}, {"leaderboard", r.leaderboard}, {"score", r.score}, {"submitted", r.submitted}});
    // Made an object explicitly: an empty default value would be written as null, which
    // Deserialize refuses as no table.
    json achievements = json::object();
    for (const auto& [name, a] : c.achievements)
        achievements[name] = {
            {"total", a.total}, {"steps", a.steps}, {"unlocked", a.unlocked}, {"unlockedTime", a.unlockedTime}};
    json saved = json::array();
    for (const auto& s : c.savedGames)
        saved.push_back({{"revision", s.revision},
                         {"name", s.name},
                         {"data", EncodeBase64(s.data)},
                         {"description", s.description},
                         {"playedSeconds", s.playedSeconds},
                         {"modified", s.modifiedTime}});
    const json file = {{"format", FORMAT_NAME},         {"version", FileServicesStore::FORMAT_VERSION},
                       {"player", c.player},            {"lastRun", c.lastRun},
                       {"lastRevision", c.lastRevision}, {"runs", std::move(runs)},
                       {"achievements", std::move(achievements)}, {"savedGames", std::move(saved)}};
    // The strings must be valid UTF-8, since dump throws on others; raw saved data meets this by
    // going through base64.
    return file.dump();
}

// Every field is read with its type checked; anything else throws.
FileServicesStore::Contents Deserialize(const json& file) {
    // at() throws on a missing key and get() on a value it cannot convert, so a faulty file ends
    // in an exception that Open turns into a damaged result.
    if (!file.is_object() || file.at("format").get<std::string>() != FORMAT_NAME)
        throw std::runtime_error("not a services store");
    const int version = file.at("version").get<int>();
    // Older versions are refused just like newer ones; there is no conversion step between
    // formats.
    if (version != FileServicesStore::FORMAT_VERSION)
        throw std::runtime_error("version " + std::to_string(version) + " is not one this game can read (" +
                                 std::to_string(FileServicesStore::FORMAT_VERSION) + ")");
    FileServicesStore::Contents c;
    c.player = file.at("player").get<std::string>();
    c.lastRun = file.at("lastRun").get<std::int64_t>();
    c.lastRevision = file.at("lastRevision").get<std::int64_t>();
    for (const json& r : file.at("runs")) {
        c.runs.push_back({r.at("id").get<std::int64_t>(), r.at("leaderboard").get<std::string>(),
                          r.at("score").get<std::int64_t>(), r.at("submitted").get<std::int64_t>()});
        // Ids run from 1 to lastRun, the last one handed out. With lastRun 7 a stored id 8 is
        // refused, because AddRun would hand out 8 again.
        if (c.runs.back().id <= 0 || c.runs.back().id > c.lastRun) throw std::runtime_error("a run out of order");
    }
    // items() would also walk an array, with the indexes as names, so the type is checked first.
    if (!file.at("achievements").is_object()) throw std::runtime_error("achievements are no table");
    for (const auto& [name, a] : file.at("achievements").items())
        c.achievements[name] = {a.at("total").get<std::int64_t>(), a.at("steps").get<std::int64_t>(),
                                a.at("unlocked").get<bool>(), a.at("unlockedTime").get<std::int64_t>()};
    for (const json& s : file.at("savedGames")) {
        // The values follow the order of the record's members, with the revision last, not the
        // order in which Serialize writes the keys.
        c.savedGames.push_back({s.at("name").get<std::string>(), DecodeBase64(s.at("data").get<std::string>()),
                                s.at("description").get<std::string>(), s.at("playedSeconds").get<std::int64_t>(),
                                s.at("modified").get<std::int64_t>(), s.at("revision").get<std::int64_t>()});
        const std::int64_t revision = c.savedGames.back().revision;
        // The same rule as for runs. Revision 0 is kept out because ReadSaved takes it to mean
        // that nothing is stored yet.
        if (revision <= 0 || revision > c.lastRevision) throw std::runtime_error("a saved game out of order");
    }
    return c;
}

// Reads errno, so it has to be called straight after the failed call, before another one can
// overwrite it.
std::string Describe(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Write aside, flush, rename, flush the folder: what the platform's durable
// write does, for a run without a platform (the tool, tests).
eng::Status WriteDirectly(const std::string& path, std::string_view bytes) {
    // The temporary file lies beside the target, because rename cannot cross file systems. Until
    // the rename, the old file stays untouched.
    const std::string temp = path + ".tmp";
    // O_TRUNC empties a temporary file left over from an interrupted write.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return eng::Fail(Describe("cannot write", temp));
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        // write may take only part of the bytes, so the loop goes on from `done`. An interrupted
        // call is repeated; any other error, or no progress, ends the loop as a failure.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) written = false;
        else done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (!written || ::fsync(fd) != 0) {
        // The message is built before close and unlink, which may change errno.
        const eng::Status failed = eng::Fail(Describe(written ? "cannot flush" : "cannot write", temp));
        ::close(fd);
        ::unlink(temp.c_str());
        return failed;
    }
    ::close(fd);
    // Replaces the target in one step: whoever opens the path finds either the old file or the new
    // one, never a mixture.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const eng::Status failed = eng::Fail(Describe("cannot replace", path));
        ::unlink(temp.c_str());
        return failed;
    }
    const std::size_t slash = path.rfind('/');
    // The slash is kept, so "saves/a.json" gives "saves/" and "/a.json" gives "/"; a bare file
    // name means the current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new name is an entry of the folder, so the rename survives a crash for certain only once
    // the folder is flushed too.
    const bool flushed = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    if (!flushed) return eng::Fail(Describe("cannot flush the folder", folder));
    return eng::Ok();
}

eng::Status WriteDurably(const std::string& path, const std::string& bytes) {
    if (eng::PlatformHost* host = eng::Platform::Host()) return host->WriteFileDurably(path, bytes);
    return WriteDirectly(path, bytes);
}

// The catalogue joins the stored table: a new achievement starts at nothing,
// and a total changed since wins over the stored one. True when anything changed.
bool Seed(FileServicesStore::Contents& c, const std::vector<AchievementDef>& catalogue) {
    // Awards whose name has left the catalogue stay in the table untouched.
    bool changed = false;
    for (const AchievementDef& a : catalogue) {
        // try_emplace leaves a stored award alone and returns it, so a new entry already has the
        // right total and skips the update below.
        auto [at, added] = c.achievements.try_emplace(a.name, FileServicesStore::Award{a.totalSteps, 0, false, 0});
        changed |= added;
        if (at->second.total != a.totalSteps) {
            at->second.total = a.totalSteps;
            // Progress is cut to the new total: 40 of 50 becomes 30 when the total drops to 30.
            // When it rises to 100, 40 stays 40. The lower bound of 0 keeps a negative total from
            // making the steps negative.
            at->second.steps = std::min(at->second.steps, std::max<std::int64_t>(a.totalSteps, 0));
            changed = true;
        }
    }
    return changed;
}

// The order in which a rule ranks conflicting versions, best first; a tie
// goes to the later commit. Without a rule that picks, the version every
// later commit was based on wins: the oldest kept.
bool RanksBefore(ConflictResolution resolution, const SavedGameRecord& a, const SavedGameRecord& b) {
    // Each comparison is strict, and equal records rank neither way, as std::sort in SavedGames
    // requires. With the playtime rule 900 seconds beat 600 whatever the dates; the dates decide
    // only between equal playtimes, and the revisions between equal dates.
    switch (resolution) {
        case ConflictResolution::UseLongestPlaytime:
            if (a.playedSeconds != b.playedSeconds) return a.playedSeconds > b.playedSeconds;
            if (a.modifiedTime != b.modifiedTime) return a.modifiedTime > b.modifiedTime;
            return a.revision > b.revision;
        case ConflictResolution::UseMostRecentlySaved:
            if (a.modifiedTime != b.modifiedTime) return a.modifiedTime > b.modifiedTime;
            return a.revision > b.revision;
        case ConflictResolution::UseOriginal:
        case ConflictResolution::UseUnmerged:
            break;
    }
    return a.revision < b.revision;
}

// Returns null when no version has the name. The pointer leads into `saved`, so callers must copy
// what they need before they erase or add entries.
const SavedGameRecord* Best(const std::vector<SavedGameRecord>& saved, const std::string& name,
                            ConflictResolution resolution) {
    const SavedGameRecord* best = nullptr;
    for (const SavedGameRecord& s : saved)
        if (s.name == name && (!best || RanksBefore(resolution, s, *best))) best = &s;
    return best;
}

// Steps up to `steps` (clamped to the total), never lowered; the unlock time
// is that of the first unlock.
void RaiseSteps(FileServicesStore::Award& a, std::int64_t steps, std::int64_t time) {
    // With 7 of 10 stored, 12 is cut to 10 and unlocks, while 3 leaves the 7 in place.
    a.steps = std::max(a.steps, std::min(steps, a.total));
    if (a.steps >= a.total) {
        // The flag must be tested before it is set, or a later report would overwrite the time of
        // the first unlock.
        if (!a.unlocked) a.unlockedTime = time;
        a.unlocked = true;
    }
}

}  // namespace

eng::Result<std::unique_ptr<FileServicesStore>> FileServicesStore::Open(const std::string& path,
                                                                        std::vector<AchievementDef> achievements,
                                                                        const std::string& playerName) {
    OpenFault ignored = OpenFault::Unavailable;
    return Open(path, std::move(achievements), playerName, ignored);
}

eng::Result<std::unique_ptr<FileServicesStore>> FileServicesStore::Open(const std::string& path,
                                                                        std::vector<AchievementDef> achievements,
                                                                        const std::string& playerName,
                                                                        OpenFault& fault) {
    namespace fs = std::filesystem;
    using R = eng::Result<std::unique_ptr<FileServicesStore>>;
    // Describes a failed result only. It stays Unavailable for errors in reaching, reading or
    // writing the file, and becomes Damaged when what lies at the path cannot be a store.
    fault = OpenFault::Unavailable;
    Contents contents;
    contents.player = playerName;
    bool fresh = true;
    std::error_code ec;
    // ":memory:" is a store without a file: it is neither read here nor written later.
    if (path != ":memory:" && fs::exists(path, ec)) {
        if (!fs::is_regular_file(path, ec)) {
            fault = OpenFault::Damaged;
            return R::Fail("not a regular file");
        }
        const std::uintmax_t size = fs::file_size(path, ec);
        if (ec) return R::Fail(path + ": " + ec.message());
        // Checked before reading, so that an oversized file is never loaded into memory.
        if (size > MAX_FILE_BYTES) {
            fault = OpenFault::Damaged;
            return R::Fail("too large for a services store (" + std::to_string(size) + " bytes)");
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) return R::Fail(Describe("cannot read", path));
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad()) return R::Fail(Describe("cannot read", path));
        // With exceptions switched off, a syntax error comes back as a discarded value instead.
        const json parsed = json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            fault = OpenFault::Damaged;
            return R::Fail("damaged: not JSON");
        }
        try {
            // Replaces the contents as a whole, so the stored player name wins over `playerName`,
            // which serves new stores only.
            contents = Deserialize(parsed);
        } catch (const std::exception& e) {
            fault = OpenFault::Damaged;
            return R::Fail(std::string("damaged: ") + e.what());
        }
        fresh = false;
    }
    // Must come before the store is built: Achievements and AchievementFigure use at() and count
    // on an award for each catalogue entry. It also needs the catalogue before the next line moves
    // it away.
    const bool seeded = Seed(contents, achievements);
    std::unique_ptr<FileServicesStore> store(new FileServicesStore(path, std::move(achievements), std::move(contents)));
    // A fresh store is written at once, so a folder it cannot be written in
    // shows now rather than at the first award.
    if ((fresh || seeded) && path != ":memory:")
        if (eng::Status written = WriteDurably(path, Serialize(store->contents_)); !written)
            return R::Fail(written.error());
    return store;
}

std::unique_ptr<ServicesStore> FileServicesStore::OpenOrReplace(const std::string& path,
                                                  std::vector<AchievementDef> achievements,
                                                  const std::string& playerName,
                                                  std::vector<std::string>& log) {
    return OpenOrSetAside<FileServicesStore>(path, achievements, playerName, {}, log);
}

// `change` edits a copy and returns whether there is anything to keep. False drops the copy, with
// whatever was done to it, and counts as success without a write. A failed write returns its error
// and leaves contents_ as it was, so callers need no undo. Each kept change rewrites the whole
// file.
eng::Status FileServicesStore::Change(const std::function<bool(Contents&)>& change) {
    Contents next = contents_;
    if (!change(next)) return eng::Ok();
    if (path_ != ":memory:")
        if (eng::Status written = WriteDurably(path_, Serialize(next)); !written) return written;
    // Only after the write, so that memory never shows a change whose write was reported as
    // failed.
    contents_ = std::move(next);
    return eng::Ok();
}

// Callers know achievements by id while awards are stored by name, so the way to an award is id,
// definition, name. An unknown id gives null.
const AchievementDef* FileServicesStore::Find(std::string_view id) const {
    for (const AchievementDef& a : achievements_)
        if (a.id == id) return &a;
    return nullptr;
}

eng::Result<std::string> FileServicesStore::PlayerName() { return contents_.player; }

eng::Status FileServicesStore::SetPlayerName(const std::string& name) {
    return Change([&name](Contents& c) {
        c.player = name;
        return true;
    });
}

eng::Result<std::int64_t> FileServicesStore::AddRun(std::string_view leaderboardId, std::int64_t score,
                                                    std::int64_t time) {
    std::int64_t id = 0;
    eng::Status added = Change([&](Contents& c) {
        // The counter is stored with the runs, so ids go on after a restart. If the write fails,
        // the raised counter is dropped with the copy and the id was never handed out.
        id = ++c.lastRun;
        c.runs.push_back({id, std::string(leaderboardId), score, time});
        return true;
    });
    if (!added) return eng::Result<std::int64_t>::Fail("score: " + added.error());
    return id;
}

eng::Result<bool> FileServicesStore::ReplaceRun(std::int64_t run, std::int64_t score, std::int64_t time) {
    // An unknown run is a successful result holding false, and nothing is written; a failed result
    // means that the write failed. A known run takes the new score even if it is lower.
    bool found = false;
    eng::Status replaced = Change([&](Contents& c) {
        for (Run& r : c.runs)
            if (r.id == run) {
                r.score = score;
                r.submitted = time;
                found = true;
            }
        return found;
    });
    if (!replaced) return eng::Result<bool>::Fail("score: " + replaced.error());
    return found;
}

eng::Result<LeaderboardView> FileServicesStore::Leaderboard(std::string_view leaderboardId, int topRuns) {
    LeaderboardView view;
    view.playerName = contents_.player;
    std::vector<const Run*> runs;
    for (const Run& r : contents_.runs)
        if (r.leaderboard == leaderboardId) runs.push_back(&r);
    // Highest score first, and of equal scores the earlier submission. Being stable, the sort
    // leaves runs that are equal in both in stored order.
    std::stable_sort(runs.begin(), runs.end(), [](const Run* a, const Run* b) {
        return a->score != b->score ? a->score > b->score : a->submitted < b->submitted;
    });
    // A negative topRuns keeps every run. The sign is tested first because the cast would turn -1
    // into a huge number.
    if (topRuns >= 0 && runs.size() > static_cast<std::size_t>(topRuns)) runs.resize(static_cast<std::size_t>(topRuns));
    for (const Run* r : runs) view.topRuns.push_back({r->score, r->submitted});
    if (!view.topRuns.empty()) {
        view.hasBest = true;
        view.best = view.topRuns.front().score;
    }
    return view;
}

eng::Status FileServicesStore::Increment(std::string_view achievementId, int steps, std::int64_t time) {
    const AchievementDef* a = Find(achievementId);
    // Unknown ids, achievements without steps and counts below 1 are ignored as successes.
    // Achievements without steps are unlocked through ReportProgress.
    if (!a || a->totalSteps == 0 || steps < 1) return eng::Ok();
    return Change([&](Contents& c) {
        auto at = c.achievements.find(a->name);
        if (at == c.achievements.end()) return false;
        // 8 of 10 plus 5 asks for 13, which RaiseSteps cuts to 10 and unlocks.
        RaiseSteps(at->second, at->second.steps + steps, time);
        return true;
    });
}

eng::Status FileServicesStore::ReportProgress(std::string_view achievementId, double percent, std::int64_t time) {
    const AchievementDef* a = Find(achievementId);
    // NaN would pass through the clamp below, and converting it to an integer is undefined, so
    // values that are not finite stop here.
    if (!a || !std::isfinite(percent)) return eng::Ok();
    if (a->totalSteps == 0 && percent < 100.0) return eng::Ok();
    const double share = std::clamp(percent, 0.0, 100.0) / 100.0;
    // Rounds down, so 55 percent of 10 steps are 5. The small addend makes up for binary
    // fractions: 0.29 * 100 comes out just below 29 and would otherwise count as 28.
    const auto steps = static_cast<std::int64_t>(std::floor(share * a->totalSteps + 1e-9));
    return Change([&](Contents& c) {
        auto at = c.achievements.find(a->name);
        if (at == c.achievements.end()) return false;
        // Without steps there is nothing to count, so only the flag and its time are set; reports
        // below 100 percent have already returned.
        if (a->totalSteps == 0) {
            if (!at->second.unlocked) at->second.unlockedTime = time;
            at->second.unlocked = true;
        } else {
            // The percentage is a level, not an addition as in Increment: 30 percent after 50
            // changes nothing.
            RaiseSteps(at->second, steps, time);
        }
        return true;
    });
}

eng::Result<std::vector<AchievementView>> FileServicesStore::Achievements() {
    std::vector<AchievementView> out;
    // Follows the catalogue's order, so stored awards that have left the catalogue do not appear.
    for (const AchievementDef& a : achievements_) {
        const Award& award = contents_.achievements.at(a.name);  // seeded at the open
        out.push_back({a.id, static_cast<int>(award.steps), static_cast<int>(award.total), award.unlocked,
                       award.unlockedTime});
    }
    return out;
}

eng::Result<StoreFigures::Achievement> FileServicesStore::AchievementFigure(std::string_view achievementId) {
    const AchievementDef* a = Find(achievementId);
    if (!a) return eng::Result<StoreFigures::Achievement>::Fail("no achievement " + std::string(achievementId));
    const Award& award = contents_.achievements.at(a->name);
    return StoreFigures::Achievement{static_cast<int>(award.steps), static_cast<int>(award.total), award.unlocked};
}

// Settles a conflict by keeping the version that ranks best and erasing the others of that name.
// With revision 3 at 600 seconds and revision 4 at 900, the playtime rule keeps 4. Without a
// stored version the record carries just the name, and nothing is written.
eng::Result<SavedGameRecord> FileServicesStore::OpenSaved(const std::string& name, ConflictResolution resolution) {
    SavedGameRecord record;
    record.name = name;
    eng::Status resolved = Change([&](Contents& c) {
        const SavedGameRecord* best = Best(c.savedGames, name, resolution);
        if (!best) return false;
        // Copied before the erase, which would leave `best` pointing at a moved or removed entry.
        // The data is left out of the result; ReadSaved fetches it by name and revision.
        record = *best;
        record.data.clear();
        const std::size_t before = c.savedGames.size();
        std::erase_if(c.savedGames,
                      [&](const SavedGameRecord& s) { return s.name == name && s.revision != record.revision; });
        // A single version needs no settling, so opening it again does not touch the file.
        return c.savedGames.size() != before;
    });
    if (!resolved) return eng::Result<SavedGameRecord>::Fail("saved game: " + resolved.error());
    return record;
}

eng::Result<std::vector<std::uint8_t>> FileServicesStore::ReadSaved(const std::string& name, std::int64_t revision) {
    // Nothing has been committed under revision 0, so it reads as empty data rather than as an
    // error.
    if (revision == 0) return std::vector<std::uint8_t>{};
    for (const SavedGameRecord& s : contents_.savedGames)
        if (s.name == name && s.revision == revision) return s.data;
    // Reached when a later commit, import, reset or opening has removed that revision in the
    // meantime.
    return eng::Result<std::vector<std::uint8_t>>::Fail("the opened version of " + name + " is no longer stored");
}

eng::Result<SavedGameRecord> FileServicesStore::CommitSaved(const std::string& name, std::int64_t baseRevision,
                                                            const SavedGameUpdate& update,
                                                            const std::vector<std::uint8_t>& data,
                                                            std::int64_t time) {
    SavedGameRecord record{name, {}, update.description, update.totalTimePlayedSeconds, time, 0};
    eng::Status committed = Change([&](Contents& c) {
        // The base is replaced only when it is the one version stored.
        const bool others = std::any_of(c.savedGames.begin(), c.savedGames.end(), [&](const SavedGameRecord& s) {
            // Another revision under the name means that the store holds more than the caller's
            // base. With only 5 stored and base 5, revision 5 gives way to 6. With 6 stored and
            // base 5, 6 stays and 7 joins it, and the next OpenSaved has to choose.
            return s.name == name && s.revision != baseRevision;
        });
        if (!others)
            std::erase_if(c.savedGames,
                          [&](const SavedGameRecord& s) { return s.name == name && s.revision == baseRevision; });
        // Taken from the stored counter, so a new version gets a higher number than those before
        // it, which the tie rules in RanksBefore depend on.
        record.revision = ++c.lastRevision;
        c.savedGames.push_back({name, data, update.description, update.totalTimePlayedSeconds, time, record.revision});
        return true;
    });
    if (!committed) return eng::Result<SavedGameRecord>::Fail("saved game: " + committed.error());
    return record;
}

eng::Status FileServicesStore::ReplaceSaved(const std::string& name, const std::vector<std::uint8_t>& data,
                                            std::int64_t time) {
    return Change([&](Contents& c) {
        // Used when the name has no version yet; otherwise the longest-played one passes on its
        // time and description, so an import does not lose them.
        std::int64_t played = 0;
        std::string description = "Imported";
        if (const SavedGameRecord* best = Best(c.savedGames, name, ConflictResolution::UseLongestPlaytime)) {
            played = best->playedSeconds;
            description = best->description;
        }
        // Comes after the values are copied, since `best` points into this list. All versions go,
        // so no conflict is left.
        std::erase_if(c.savedGames, [&](const SavedGameRecord& s) { return s.name == name; });
        c.savedGames.push_back({name, data, description, played, time, ++c.lastRevision});
        return true;
    });
}

eng::Result<std::vector<SavedGameRecord>> FileServicesStore::SavedGames() {
    std::vector<SavedGameRecord> out = contents_.savedGames;
    std::sort(out.begin(), out.end(), [](const SavedGameRecord& a, const SavedGameRecord& b) {
        if (a.name != b.name) return a.name < b.name;
        // Puts the longest-played version first within each name; Figures relies on this.
        return RanksBefore(ConflictResolution::UseLongestPlaytime, a, b);
    });
    return out;
}

eng::Result<StoreFigures> FileServicesStore::Figures(std::string_view leaderboardId) {
    StoreFigures figures;
    for (const Run& r : contents_.runs) {
        if (r.leaderboard != leaderboardId) continue;
        ++figures.runs;
        // The first matching run sets the best, so a negative score counts too, and a board
        // without runs leaves it unset.
        if (!figures.leaderboardBest || r.score > *figures.leaderboardBest) figures.leaderboardBest = r.score;
    }
    for (const AchievementDef& a : achievements_) {
        auto figure = AchievementFigure(a.id);
        if (!figure) return eng::Result<StoreFigures>::Fail(figure.error());
        figures.achievements[a.name] = *figure;
    }
    auto saved = SavedGames();
    // try_emplace keeps the first entry for a name, which the sorting makes the longest-played
    // version; its conflicting versions are left out.
    for (const SavedGameRecord& s : *saved)
        figures.savedGames.try_emplace(s.name, StoreFigures::SavedGame{s.data.size(), s.playedSeconds, s.description});
    return figures;
}

// The player's name and both counters stay, so ids and revisions from before the reset are not
// handed out again.
eng::Status FileServicesStore::Reset() {
    return Change([](Contents& c) {
        c.runs.clear();
        c.savedGames.clear();
        // The entries are emptied rather than removed: the at() lookups need them, and their
        // totals come from the catalogue.
        for (auto& [name, a] : c.achievements) a = Award{a.total, 0, false, 0};
        return true;
    });
}

}  // namespace svc
