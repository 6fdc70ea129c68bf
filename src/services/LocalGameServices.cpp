/*
 * Plays the game service on the desktop: it decides sign-in and configured failures itself and
 * keeps scores, achievements and saved games in a local store. A request is first checked on the
 * calling thread; if it passes, its store part is queued on worker_, and the closure that part
 * returns waits in results_ until Poll runs it. The two threads share no locks here: signIn_,
 * figures_ and the round flags belong to the main thread, roundRun_ and the store itself to the
 * store thread. Sign-in must have been answered through Poll before reports or saved games are
 * accepted, and a saved game must be opened before it is read or committed.
 */
#include "services/LocalGameServices.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace svc {

// The opening function runs as the worker's first work and reads options_, because the options
// parameter has already been moved from. It can use results_ and openTicket_ since both are
// declared, and so built, before worker_.
LocalGameServices::LocalGameServices(Options options)
    : options_(std::move(options)),
      worker_([this]() -> std::unique_ptr<ServicesStore> {
          // Lines are collected rather than logged here, since the log function may be called on
          // the main thread only; the closure given to Fill writes them out during Poll.
          std::vector<std::string> log;
          auto store = ServicesStore::OpenOrReplace(options_.storePath, options_.achievements, options_.playerName, log);
          std::optional<StoreFigures> figures;
          if (store) {
              auto read = store->Figures(options_.leaderboardId);
              if (read) figures = std::move(*read);
              else log.push_back("services store: cannot read the figures: " + read.error());
          }
          // The ticket is filled even when the store did not open, so that a lockstep Poll does
          // not wait for it in vain. In that case figures is empty and figures_ keeps its default
          // value.
          results_.Fill(openTicket_, [this, log = std::move(log), figures = std::move(figures)] {
              for (const std::string& line : log) Log(line);
              if (figures) figures_ = *figures;
          });
          return store;
      }, options_.work) {}

LocalGameServices::~LocalGameServices() = default;

// Callers read this clock when the request is made and carry the value into the store work, so a
// row bears the time of the report and not the time the queue got to it.
std::int64_t LocalGameServices::UnixNow() const {
    if (options_.unixTime) return options_.unixTime();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void LocalGameServices::Log(const std::string& line) const {
    if (options_.log) options_.log(line);
    else eng::Log::Info(line);
}

// The work and its answer are tied by a ticket: Expect fixes the due time, Submit queues the work,
// and Fill hands over the closure. The delay holds back only the answer; the store is changed as
// soon as the worker reaches the work. With a delay of 2 at clock 10, the write may be done at
// once but its callback waits for a Poll at 12 or later.
void LocalGameServices::OnStore(double delay, std::function<std::function<void()>(ServicesStore*)> work) {
    // Taken before Submit, on the calling thread, so that the clock is read there and a lockstep
    // Poll already knows of an answer to wait for.
    const std::uint64_t ticket = results_.Expect(Now() + delay);
    worker_.Submit([this, ticket, work = std::move(work)](ServicesStore* store) {
        results_.Fill(ticket, work(store));
    });
}

// Callbacks, log lines from the store and changes to figures_ all take effect inside this call, so
// without it a sign-in stays Pending.
void LocalGameServices::Poll() { results_.Deliver(Now(), options_.lockstep); }

// signIn_ turns Ok only inside the queued answer, so IsAuthenticated stays false until a later
// Poll, even with a delay of 0. A player already signed in gets Success again, also through Poll,
// without the configured behaviour being consulted.
void LocalGameServices::Authenticate(SignInCallback done) {
    const ServicesBehaviour& behaviour = options_.behaviour;
    if (signIn_ == SignInState::Ok) {
        Answer(0.0, [done = std::move(done)] {
            if (done) done(SignInStatus::Success);
        });
        return;
    }
    switch (behaviour.signIn) {
        case ServicesBehaviour::SignIn::Throw:
            // The state is set before the throw, as nothing after it runs; done is dropped and the
            // caller learns of the failure from the exception alone.
            signIn_ = SignInState::Failed;
            throw std::runtime_error("sign-in service unavailable");
        case ServicesBehaviour::SignIn::Never:
            // Here done is dropped too, so the state stays Pending until another Authenticate
            // changes it.
            signIn_ = SignInState::Pending;
            return;
        case ServicesBehaviour::SignIn::Ok:
        case ServicesBehaviour::SignIn::Fail:
            break;
    }
    signIn_ = SignInState::Pending;
    const bool ok = behaviour.signIn == ServicesBehaviour::SignIn::Ok;
    Answer(behaviour.signInDelay, [this, ok, failure = behaviour.signInFailure, done = std::move(done)] {
        signIn_ = ok ? SignInState::Ok : SignInState::Failed;
        if (done) done(ok ? SignInStatus::Success : failure);
    });
}

// Only the main-thread flags change here. Reports of the previous round may still be queued and
// need their roundRun_, so that is cleared by the store work of the new round's first score
// instead.
void LocalGameServices::BeginRound() {
    inRound_ = true;
    roundHasRun_ = false;
}

// Within a round, scores for options_.leaderboardId share one run. After BeginRound, reports of
// 100 and then 250 add one row and replace its score: figures_.runs rises by 1 and the best, if
// there was none, becomes 100 and then 250. Reports outside a round, or for another board, add a
// run of their own.
void LocalGameServices::ReportScore(std::string_view leaderboardId, std::int64_t score) {
    if (!IsAuthenticated()) return;  // the service takes reports from a signed-in player only
    // Decided on the main thread, in the order of the reports; the row itself
    // is known on the store thread only.
    enum class Run { OwnRun, FirstOfRound, SameRound };
    const bool ownBoard = leaderboardId == options_.leaderboardId;
    Run run = Run::OwnRun;
    if (inRound_ && ownBoard) run = roundHasRun_ ? Run::SameRound : Run::FirstOfRound;
    if (run == Run::FirstOfRound) roundHasRun_ = true;
    OnStore(0.0, [this, board = std::string(leaderboardId), score, run, time = UnixNow()](
                     ServicesStore* store) -> std::function<void()> {
        if (!store) return nullptr;
        // Cleared before the write, so that if AddRun fails the row number stays 0 and the round's
        // next report adds a run rather than replacing the one from the round before.
        if (run == Run::FirstOfRound) roundRun_ = 0;
        bool newRun = true;
        if (run == Run::SameRound && roundRun_ != 0) {
            auto replaced = store->ReplaceRun(roundRun_, score, time);
            if (!replaced) return [this, why = replaced.error()] { Log("services store: score not kept: " + why); };
            newRun = !*replaced;  // false: a reset dropped the run, and the round starts another
        }
        if (newRun) {
            auto added = store->AddRun(board, score, time);
            if (!added) return [this, why = added.error()] { Log("services store: score not kept: " + why); };
            if (run != Run::OwnRun) roundRun_ = *added;
        }
        // figures_ describes one board only, so a score kept for another board leaves it alone.
        if (board != options_.leaderboardId) return nullptr;
        return [this, score, newRun] {
            if (newRun) ++figures_.runs;
            if (!figures_.leaderboardBest || score > *figures_.leaderboardBest) figures_.leaderboardBest = score;
        };
    });
}

// Runs the write, then reads the figure back from the store, so that figures_ shows what the store
// holds and not what the caller asked for. Both steps are in one piece of store work, so no other
// queued write comes between them.
void LocalGameServices::RefreshAchievement(std::string id, std::function<eng::Status(ServicesStore&)> write) {
    OnStore(0.0, [this, id = std::move(id), write = std::move(write)](ServicesStore* store) -> std::function<void()> {
        if (!store) return nullptr;
        if (eng::Status written = write(*store); !written)
            return [this, why = written.error()] { Log("services store: achievement not kept: " + why); };
        auto figure = store->AchievementFigure(id);
        if (!figure) return nullptr;  // an identifier the game does not know
        std::string name;
        // The figures are keyed by the display name, while reports carry the identifier, so the
        // name is looked up in the store's catalogue.
        for (const AchievementDef& a : store->Catalogue())
            if (a.id == id) name = a.name;
        return [this, name = std::move(name), figure = *figure] { figures_.achievements[name] = figure; };
    });
}

void LocalGameServices::ReportProgress(std::string_view achievementId, double percent) {
    if (!IsAuthenticated()) return;
    // The identifier is copied because the view may be gone by the time the store thread runs the
    // write.
    RefreshAchievement(std::string(achievementId), [id = std::string(achievementId), percent,
                                                    time = UnixNow()](ServicesStore& store) {
        return store.ReportProgress(id, percent, time);
    });
}

void LocalGameServices::IncrementAchievement(std::string_view achievementId, int steps) {
    if (!IsAuthenticated()) return;
    RefreshAchievement(std::string(achievementId), [id = std::string(achievementId), steps,
                                                    time = UnixNow()](ServicesStore& store) {
        return store.Increment(id, steps, time);
    });
}

void LocalGameServices::ShowLeaderboardUI() {
    if (screens_) screens_->ShowLeaderboard();
}

void LocalGameServices::ShowAchievementsUI() {
    if (screens_) screens_->ShowAchievements();
}

// Needs no sign-in. The callback is answered in any case: when the store is missing or the read
// fails it gets an empty view, and only a failed read is logged.
void LocalGameServices::LoadLeaderboard(std::string_view leaderboardId, LeaderboardCallback done) {
    OnStore(0.0, [this, board = std::string(leaderboardId), done = std::move(done)](ServicesStore* store) {
        LeaderboardView view;
        std::string why;
        if (store) {
            auto read = store->Leaderboard(board);
            if (read) view = std::move(*read);
            else why = read.error();
        }
        return [this, view = std::move(view), why = std::move(why), done] {
            if (!why.empty()) Log("services store: cannot read the leaderboard: " + why);
            if (done) done(view);
        };
    });
}

void LocalGameServices::LoadAchievements(AchievementsCallback done) {
    OnStore(0.0, [this, done = std::move(done)](ServicesStore* store) {
        std::vector<AchievementView> views;
        std::string why;
        if (store) {
            auto read = store->Achievements();
            if (read) views = std::move(*read);
            else why = read.error();
        }
        return [this, views = std::move(views), why = std::move(why), done] {
            if (!why.empty()) Log("services store: cannot read the achievements: " + why);
            if (done) done(views);
        };
    });
}

void LocalGameServices::OpenWithAutomaticConflictResolution(std::string_view filename, DataSource,
                                                            ConflictResolution resolution, OpenCallback done) {
    const ServicesBehaviour::Cloud& fault = options_.behaviour.cloudOpen;
    SavedGameMetadata closed{std::string(filename), {}, 0, false};
    // The checks are made when the request arrives and in this order: sign-in, then the
    // saved-games setting, then the configured fault. With a fault of TimeoutError after 2 seconds
    // and nobody signed in, the answer is AuthenticationError, still after 2 seconds.
    if (!IsAuthenticated() || !config_.savedGamesEnabled || fault.status != SavedGameStatus::Success) {
        const SavedGameStatus status = !IsAuthenticated() ? SavedGameStatus::AuthenticationError
                                       : !config_.savedGamesEnabled ? SavedGameStatus::BadInputError
                                                                    : fault.status;
        Answer(fault.delay, [status, closed = std::move(closed), done = std::move(done)] {
            if (done) done(status, closed);
        });
        return;
    }
    // The local store is cache and network at once: the data source changes nothing.
    OnStore(fault.delay, [this, closed = std::move(closed), resolution, done = std::move(done)](ServicesStore* store) {
        auto opened = store ? store->OpenSaved(closed.filename, resolution)
                            : eng::Result<SavedGameRecord>::Fail("no store");
        if (!opened)
            return std::function<void()>([this, why = opened.error(), closed, done] {
                Log("services store: cannot open the saved game: " + why);
                if (done) done(SavedGameStatus::InternalError, closed);
            });
        // The revision travels in the metadata, and ReadBinaryData and CommitUpdate pass it back
        // to the store with the filename.
        SavedGameMetadata game{closed.filename, opened->description, opened->playedSeconds, true, opened->revision};
        return std::function<void()>([game = std::move(game), done] {
            if (done) done(SavedGameStatus::Success, game);
        });
    });
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback done) {
    const ServicesBehaviour::Cloud& fault = options_.behaviour.cloudRead;
    // Metadata that is not open is refused as BadInputError before sign-in is looked at; each
    // failure answers with empty data.
    if (!game.isOpen || !IsAuthenticated() || fault.status != SavedGameStatus::Success) {
        const SavedGameStatus status = !game.isOpen         ? SavedGameStatus::BadInputError
                                       : !IsAuthenticated() ? SavedGameStatus::AuthenticationError
                                                            : fault.status;
        Answer(fault.delay, [status, done = std::move(done)] {
            if (done) done(status, {});
        });
        return;
    }
    OnStore(fault.delay, [this, game, done = std::move(done)](ServicesStore* store) {
        auto read = store ? store->ReadSaved(game.filename, game.revision)
                          : eng::Result<std::vector<std::uint8_t>>::Fail("no store");
        if (!read)
            return std::function<void()>([this, why = read.error(), done] {
                Log("services store: cannot read the saved game: " + why);
                if (done) done(SavedGameStatus::InternalError, {});
            });
        return std::function<void()>([data = std::move(*read), done] {
            if (done) done(SavedGameStatus::Success, data);
        });
    });
}

// A failed commit hands back the caller's metadata unchanged, whereas a successful one returns the
// new revision.
void LocalGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                     std::vector<std::uint8_t> data, CommitCallback done) {
    const ServicesBehaviour::Cloud& fault = options_.behaviour.cloudWrite;
    if (!game.isOpen || !IsAuthenticated() || fault.status != SavedGameStatus::Success) {
        const SavedGameStatus status = !game.isOpen         ? SavedGameStatus::BadInputError
                                       : !IsAuthenticated() ? SavedGameStatus::AuthenticationError
                                                            : fault.status;
        Answer(fault.delay, [status, game, done = std::move(done)] {
            if (done) done(status, game);
        });
        return;
    }
    OnStore(fault.delay, [this, game, update, data = std::move(data), time = UnixNow(),
                          done = std::move(done)](ServicesStore* store) {
        auto committed = store ? store->CommitSaved(game.filename, game.revision, update, data, time)
                               : eng::Result<SavedGameRecord>::Fail("no store");
        if (!committed)
            return std::function<void()>([this, why = committed.error(), game, done] {
                Log("services store: saved game not kept: " + why);
                if (done) done(SavedGameStatus::InternalError, game);
            });
        // isOpen is false here: a commit closes the game, so reading or committing with this
        // metadata gets BadInputError until the game is opened again.
        SavedGameMetadata result{game.filename, committed->description, committed->playedSeconds, false,
                                 committed->revision};
        StoreFigures::SavedGame figure{data.size(), committed->playedSeconds, committed->description};
        return std::function<void()>([this, result = std::move(result), figure = std::move(figure), done] {
            // Updated before done runs, so a callback that looks at Figures already finds the new
            // save.
            figures_.savedGames[result.filename] = figure;
            if (done) done(SavedGameStatus::Success, result);
        });
    });
}

}  // namespace svc
