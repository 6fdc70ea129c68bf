#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ServicesSent.h"
#include "services/GameServices.h"

// The game's thin wrapper over the game-services SDK. All operations run on
// the main thread; the SDK's answers arrive from Poll, which the app calls
// once per frame. The operations are class-wide and act on the wrapper of the
// app's context (Instance); they throw std::logic_error when there is none.
// A request the SDK cannot start is logged here and never reaches the caller
// as an exception.
class GooglePlayManager {
public:
    [[nodiscard]] static GooglePlayManager& Instance();

    static void InitGooglePlayGames(bool isSavedGamesEnabled);
    // Exactly one of the callbacks runs when the attempt ends (at once when
    // the request cannot even start). Either may be empty.
    static void SignIn(std::function<void()> successCallback, std::function<void()> errorCallback);
    static void AddScoreToLeaderBoard(std::string_view leaderboardId, std::int64_t score);
    // A round begins: the new bests it reports are one run of the player's.
    static void BeginRound();
    static void UnlockAchievement(std::string_view id);
    static void IncrementAchievement(std::string_view id, int stepsToIncrement);
    // Makes ahead the memory that the first unlock or step of each of `awards`
    // awards takes in what is sent, so that reporting one in play allocates
    // nothing. Keeps what was made before; what is sent stays as it is.
    static void ReserveRoom(std::size_t awards);
    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();
    // Opens a cloud saved game: from the local cache when it has it, else the
    // network; of two conflicting versions the one played longest wins.
    // False, with the failure logged and no callback ever, when the request
    // cannot start; so for the two calls below.
    static bool OpenSavedGame(std::string_view filename, svc::GameServices::OpenCallback callback);
    static bool ReadSavedGame(const svc::SavedGameMetadata& game, svc::GameServices::ReadCallback callback);
    static bool CommitSavedGame(const svc::SavedGameMetadata& game, const svc::SavedGameUpdate& update,
                                std::vector<std::uint8_t> data, svc::GameServices::CommitCallback callback);
    // Without a facade nobody is signed in and cloud saves are off.
    [[nodiscard]] static bool IsSavedGamesEnabled();

    // The provider behind the wrapper; nullptr restores the null provider
    // (nobody signed in). Setting one forgets the saved-games flag and what
    // was sent.
    static void SetServices(svc::GameServices* provider);
    [[nodiscard]] static svc::GameServices& Services();
    [[nodiscard]] static bool IsSignedIn();
    static void Poll() { Services().Poll(); }
    [[nodiscard]] static const ServicesSent& Sent() { return Instance().sent_; }

private:
    // Runs a request through the one boundary that catches a provider's throw.
    static bool Start(const std::function<void()>& request);

    bool isSavedGamesEnabled_ = false;
    svc::GameServices* provider_ = nullptr;
    ServicesSent sent_;
    // Made by ReserveRoom, taken by a first unlock or a first step.
    std::vector<std::string> spareIds_;
    std::vector<decltype(ServicesSent::incremented)::node_type> spareSteps_;
};
