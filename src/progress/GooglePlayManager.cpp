/*
 * Static front for the game services: each call finds the installed manager and goes on to the
 * provider it was given, or to a shared null one. Scores, unlocks and increments are noted in
 * sent_ before they go out, so the notes tell what the game asked for and not what the service
 * accepted. SetServices clears those notes and switches saved games off, so InitGooglePlayGames
 * has to come after it.
 */
#include "progress/GooglePlayManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Installed.h"
#include "engine/Log.h"
#include "services/NullGameServices.h"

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

// Answers false when no manager is installed, where Instance would throw.
bool GooglePlayManager::IsSavedGamesEnabled() {
    const GooglePlayManager* manager = eng::Installed<GooglePlayManager>::Current();
    return manager && manager->isSavedGamesEnabled_;
}

// The check for an installed manager must come first, because Services goes through Instance and
// throws without one.
bool GooglePlayManager::IsSignedIn() {
    return eng::Installed<GooglePlayManager>::Current() && Services().IsAuthenticated();
}

void GooglePlayManager::SetServices(svc::GameServices* provider) {
    GooglePlayManager& self = Instance();
    self.provider_ = provider;
    self.isSavedGamesEnabled_ = false;
    // The notes describe one provider's session, so they start empty with a new one.
    self.sent_ = {};
}

svc::GameServices& GooglePlayManager::Services() {
    GooglePlayManager& self = Instance();
    return self.provider_ ? *self.provider_ : NullProvider();
}

void GooglePlayManager::InitGooglePlayGames(bool isSavedGamesEnabled) {
    // Stored before Activate is called, so the flag holds the requested setting and not a
    // confirmation from the service.
    Instance().isSavedGamesEnabled_ = isSavedGamesEnabled;
    Services().Activate(svc::ServicesConfig{isSavedGamesEnabled, true});
}

void GooglePlayManager::SignIn(std::function<void()> successCallback, std::function<void()> errorCallback) {
    try {
        // The callbacks are captured by copy: they outlive this call if the answer comes later,
        // and errorCallback is still whole for the catch below. Either may be empty.
        Services().Authenticate([successCallback, errorCallback](svc::SignInStatus status) {
            if (status == svc::SignInStatus::Success) {
                eng::Log::Info("GooglePlayGames: Logged in successfully");
                if (successCallback) successCallback();
            } else {
                eng::Log::Info("GooglePlayGames: Failed to login!");
                if (errorCallback) errorCallback();
            }
        });
    } catch (const std::exception& failure) {
        eng::Log::Info(std::string("GooglePlayGames: ") + failure.what());
        if (errorCallback) errorCallback();
    }
}

void GooglePlayManager::AddScoreToLeaderBoard(std::string_view leaderboardId, std::int64_t score) {
    ServicesSent& sent = Instance().sent_;
    sent.lastReportedScore = score;
    ++sent.scoreReports;
    Services().ReportScore(leaderboardId, score);
}

void GooglePlayManager::UnlockAchievement(std::string_view id) {
    ServicesSent& sent = Instance().sent_;
    // An id is listed once, in the order of first unlocking, while the report below is sent on
    // every call.
    if (std::find(sent.unlocked.begin(), sent.unlocked.end(), id) == sent.unlocked.end()) sent.unlocked.emplace_back(id);
    Services().ReportProgress(id, 100.0);
}

void GooglePlayManager::IncrementAchievement(std::string_view id, int stepsToIncrement) {
    // An id not seen before starts at 0 and the steps add up: 2 and then 3 leave 5.
    Instance().sent_.incremented[std::string(id)] += stepsToIncrement;
    Services().IncrementAchievement(id, stepsToIncrement);
}

void GooglePlayManager::ShowLeaderboardUI() { Services().ShowLeaderboardUI(); }
void GooglePlayManager::ShowAchievementsUI() { Services().ShowAchievementsUI(); }

void GooglePlayManager::OpenSavedGame(std::string_view filename, svc::GameServices::OpenCallback callback) {
    // Differing copies are settled by the service, which keeps the one with the longest playtime,
    // so no merging is done here.
    Services().OpenWithAutomaticConflictResolution(filename, svc::DataSource::ReadCacheOrNetwork,
                                                   svc::ConflictResolution::UseLongestPlaytime, std::move(callback));
}
