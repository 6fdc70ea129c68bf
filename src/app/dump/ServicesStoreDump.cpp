/*
 * Extends the services object with the sign-in state and the figures of the local game services.
 * The caller must have filled that object already, since the two keys are added beside whatever it
 * holds.
 */
#include "app/dump/ServicesStoreDump.h"

#include "app/ServicesSetup.h"
#include "services/LocalGameServices.h"

namespace app {

void AddServicesStore(nlohmann::json& services) {
    const svc::LocalGameServices* local = LocalServices();
    // Without local services both keys are still written, so `idle` with a null `store` differs
    // from a service that has not signed in, whose `store` is an object.
    if (!local) {
        services["signIn"] = "idle";
        services["store"] = nullptr;
        return;
    }
    using State = svc::LocalGameServices::SignInState;
    switch (local->GetSignInState()) {
        case State::Idle: services["signIn"] = "idle"; break;
        case State::Pending: services["signIn"] = "pending"; break;
        case State::Ok: services["signIn"] = "ok"; break;
        case State::Failed: services["signIn"] = "failed"; break;
    }
    const svc::StoreFigures& figures = local->Figures();
    // Starting from an empty object makes an empty collection come out as {} and not as null; the
    // saved games below do the same.
    nlohmann::json achievements = nlohmann::json::object();
    for (const auto& [name, a] : figures.achievements)
        achievements[name] = {{"steps", a.steps}, {"total", a.total}, {"unlocked", a.unlocked}};
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& [name, s] : figures.savedGames)
        saved[name] = {{"bytes", s.bytes}, {"playedTime", s.playedTime}, {"description", s.description}};
    // `leaderboardBest` is null until there is a best score, which keeps that case apart from a
    // best of 0.
    services["store"] = {
        {"leaderboardBest", figures.leaderboardBest ? nlohmann::json(*figures.leaderboardBest) : nlohmann::json(nullptr)},
        {"runs", figures.runs},
        {"achievements", std::move(achievements)},
        {"savedGames", std::move(saved)},
    };
}

}  // namespace app
