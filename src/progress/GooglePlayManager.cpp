#include "progress/GooglePlayManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "services/NullGameServices.h"
#include "services/ServiceCall.h"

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
    const auto failure = svc::TryStart([&] {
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
    sent_.lastReportedScore = score;
    ++sent_.scoreReports;
    Start([&] { Services().ReportScore(leaderboardId, score); });
}

void GooglePlayManager::UnlockAchievement(std::string_view id) {
    if (std::find(sent_.unlocked.begin(), sent_.unlocked.end(), id) == sent_.unlocked.end())
        sent_.unlocked.emplace_back(id);
    Start([&] { Services().ReportProgress(id, 100.0); });
}

void GooglePlayManager::IncrementAchievement(std::string_view id, int stepsToIncrement) {
    sent_.incremented[std::string(id)] += stepsToIncrement;
    Start([&] { Services().IncrementAchievement(id, stepsToIncrement); });
}

void GooglePlayManager::ShowLeaderboardUI() {
    Start([] { Services().ShowLeaderboardUI(); });
}
void GooglePlayManager::ShowAchievementsUI() {
    Start([] { Services().ShowAchievementsUI(); });
}

bool GooglePlayManager::OpenSavedGame(std::string_view filename, svc::GameServices::OpenCallback callback) {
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
    return Start([&] { Services().CommitUpdate(game, update, std::move(data), std::move(callback)); });
}
