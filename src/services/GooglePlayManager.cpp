/*
 * Passes game-services requests from static calls to the installed manager's provider, or to a
 * shared null one. Start turns a request that cannot begin into a log line and false, so one
 * failure does not stop the game. Scores, unlocks and increments are noted in sent_ before they
 * are forwarded, so it tells what was asked for, not what the provider accepted. ReserveRoom
 * stocks strings and map nodes ahead of time, which the award methods use up before they allocate
 * new ones.
 */
#include "services/GooglePlayManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "services/NullGameServices.h"
#include "services/ServiceCall.h"

namespace {
svc::NullGameServices& NullProvider() {
    static svc::NullGameServices provider;
    return provider;
}
}  // namespace

GooglePlayManager& GooglePlayManager::Instance() {
    GooglePlayManager* manager = eng::Installed<GooglePlayManager>::Current();
    if (!manager) throw std::logic_error("GooglePlayManager: no game-services facade is installed");
    return *manager;
}

bool GooglePlayManager::IsSavedGamesEnabled() {
    const GooglePlayManager* manager = eng::Installed<GooglePlayManager>::Current();
    return manager && manager->isSavedGamesEnabled_;
}

bool GooglePlayManager::IsSignedIn() {
    // The check for a manager comes first because Services throws without one; this way the answer
    // is simply false.
    return eng::Installed<GooglePlayManager>::Current() && Services().IsAuthenticated();
}

void GooglePlayManager::SetServices(svc::GameServices* provider) {
    GooglePlayManager& self = Instance();
    self.provider_ = provider;
    self.isSavedGamesEnabled_ = false;
    self.sent_ = {};
}

svc::GameServices& GooglePlayManager::Services() {
    GooglePlayManager& self = Instance();
    return self.provider_ ? *self.provider_ : NullProvider();
}

void GooglePlayManager::InitGooglePlayGames(bool isSavedGamesEnabled) {
    // Set before activation and kept if that fails, so IsSavedGamesEnabled tells what was
    // requested, not whether the provider started.
    Instance().isSavedGamesEnabled_ = isSavedGamesEnabled;
    Start([&] { Services().Activate(svc::ServicesConfig{isSavedGamesEnabled, true}); });
}

void GooglePlayManager::SignIn(std::function<void()> successCallback, std::function<void()> errorCallback) {
    const auto failure = svc::TryStart([&] {
        // The callbacks are captured by copy, since errorCallback is needed again below. A start
        // that fails calls it before SignIn returns; otherwise the provider's answer picks one of
        // the two.
        Services().Authenticate([successCallback, errorCallback](svc::SignInStatus status) {
            if (status == svc::SignInStatus::Success) {
                eng::Log::Info("GooglePlayGames: Logged in successfully");
                if (successCallback) successCallback();
            } else {
                eng::Log::Info("GooglePlayGames: Failed to login!");
                if (errorCallback) errorCallback();
            }
        });
    });
    if (!failure) return;
    eng::Log::Info("GooglePlayGames: " + *failure);
    if (errorCallback) errorCallback();
}

bool GooglePlayManager::Start(const std::function<void()>& request) {
    const auto failure = svc::TryStart(request);
    if (failure) eng::Log::Info("GooglePlayGames: " + *failure);
    return !failure;
}

void GooglePlayManager::AddScoreToLeaderBoard(std::string_view leaderboardId, std::int64_t score) {
    ServicesSent& sent = Instance().sent_;
    sent.lastReportedScore = score;
    ++sent.scoreReports;
    Start([&] { Services().ReportScore(leaderboardId, score); });
}

void GooglePlayManager::BeginRound() {
    Start([] { Services().BeginRound(); });
}

void GooglePlayManager::UnlockAchievement(std::string_view id) {
    GooglePlayManager& self = Instance();
    ServicesSent& sent = self.sent_;
    // A repeated unlock is recorded once but still forwarded each time.
    if (std::find(sent.unlocked.begin(), sent.unlocked.end(), id) == sent.unlocked.end()) {
        if (self.spareIds_.empty()) {
            sent.unlocked.emplace_back(id);
        } else {
            // Assigning into the reserved string reuses its buffer, and the move hands that buffer
            // to the list.
            sent.unlocked.push_back(std::move(self.spareIds_.back().assign(id)));
            self.spareIds_.pop_back();
        }
    }
    Start([&] { Services().ReportProgress(id, 100.0); });
}

void GooglePlayManager::IncrementAchievement(std::string_view id, int stepsToIncrement) {
    GooglePlayManager& self = Instance();
    auto& steps = self.sent_.incremented;
    auto it = steps.find(id);
    if (it == steps.end() && !self.spareSteps_.empty()) {
        auto entry = std::move(self.spareSteps_.back());
        self.spareSteps_.pop_back();
        // The key can be changed only because the node is outside any map; once inserted it is
        // const.
        entry.key().assign(id);
        entry.mapped() = 0;
        it = steps.insert(std::move(entry)).position;
    } else if (it == steps.end()) {
        it = steps.emplace(std::string(id), 0).first;
    }
    it->second += stepsToIncrement;
    Start([&] { Services().IncrementAchievement(id, stepsToIncrement); });
}

void GooglePlayManager::ReserveRoom(std::size_t awards) {
    // Room for an award id of any length the game has.
    constexpr std::size_t kIdRoom = 64;
    GooglePlayManager& self = Instance();
    self.sent_.unlocked.reserve(awards);
    // Entries already recorded count towards the target, so a later call only tops up: for 10
    // awards with 4 recorded and 3 spare, it adds 3.
    while (self.sent_.unlocked.size() + self.spareIds_.size() < awards)
        self.spareIds_.emplace_back().reserve(kIdRoom);
    // A scratch map of the same type, so its nodes fit sent_.incremented. Each node is extracted
    // at once, which leaves the map empty for the next emplace.
    decltype(ServicesSent::incremented) maker;
    while (self.sent_.incremented.size() + self.spareSteps_.size() < awards) {
        std::string key;
        key.reserve(kIdRoom);
        self.spareSteps_.push_back(maker.extract(maker.emplace(std::move(key), 0).first));
    }
}

void GooglePlayManager::ShowLeaderboardUI() {
    Start([] { Services().ShowLeaderboardUI(); });
}
void GooglePlayManager::ShowAchievementsUI() {
    Start([] { Services().ShowAchievementsUI(); });
}

bool GooglePlayManager::OpenSavedGame(std::string_view filename, svc::GameServices::OpenCallback callback) {
    // On false the callback will never run, so the caller has to handle that outcome itself.
    return Start([&] {
        Services().OpenWithAutomaticConflictResolution(filename, svc::DataSource::ReadCacheOrNetwork,
                                                       svc::ConflictResolution::UseLongestPlaytime,
                                                       std::move(callback));
    });
}

bool GooglePlayManager::ReadSavedGame(const svc::SavedGameMetadata& game, svc::GameServices::ReadCallback callback) {
    return Start([&] { Services().ReadBinaryData(game, std::move(callback)); });
}

bool GooglePlayManager::CommitSavedGame(const svc::SavedGameMetadata& game, const svc::SavedGameUpdate& update,
                                        std::vector<std::uint8_t> data, svc::GameServices::CommitCallback callback) {
    // The data is moved into the request, so a caller that wants to retry after false must keep
    // its own copy.
    return Start([&] { Services().CommitUpdate(game, update, std::move(data), std::move(callback)); });
}
