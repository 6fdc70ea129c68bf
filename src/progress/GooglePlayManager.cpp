#include "progress/GooglePlayManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "services/NullGameServices.h"

namespace {
svc::NullGameServices& NullProvider() {
    static svc::NullGameServices provider;
    return provider;
}
}  // namespace

void GooglePlayManager::SetServices(svc::GameServices* provider) {
    provider_ = provider;
    isSavedGamesEnabled_ = false;
    sent_ = {};
}

svc::GameServices& GooglePlayManager::Services() { return provider_ ? *provider_ : NullProvider(); }

void GooglePlayManager::InitGooglePlayGames(bool isSavedGamesEnabled) {
    isSavedGamesEnabled_ = isSavedGamesEnabled;
    Services().Activate(svc::ServicesConfig{isSavedGamesEnabled, true});
}

void GooglePlayManager::SignIn(std::function<void()> successCallback, std::function<void()> errorCallback) {
    try {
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
    sent_.lastReportedScore = score;
    ++sent_.scoreReports;
    Services().ReportScore(leaderboardId, score);
}

void GooglePlayManager::UnlockAchievement(std::string_view id) {
    if (std::find(sent_.unlocked.begin(), sent_.unlocked.end(), id) == sent_.unlocked.end())
        sent_.unlocked.emplace_back(id);
    Services().ReportProgress(id, 100.0);
}

void GooglePlayManager::IncrementAchievement(std::string_view id, int stepsToIncrement) {
    sent_.incremented[std::string(id)] += stepsToIncrement;
    Services().IncrementAchievement(id, stepsToIncrement);
}

void GooglePlayManager::ShowLeaderboardUI() { Services().ShowLeaderboardUI(); }
void GooglePlayManager::ShowAchievementsUI() { Services().ShowAchievementsUI(); }

void GooglePlayManager::OpenSavedGame(std::string_view filename, svc::GameServices::OpenCallback callback) {
    Services().OpenWithAutomaticConflictResolution(filename, svc::DataSource::ReadCacheOrNetwork,
                                                   svc::ConflictResolution::UseLongestPlaytime, std::move(callback));
}
