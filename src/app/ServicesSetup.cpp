#include "app/ServicesSetup.h"

#include <memory>

#include "engine/core/Engine.h"
#include "progress/AchievementCatalog.h"
#include "progress/GPGSIds.h"
#include "progress/GoogleAds.h"
#include "services/LocalAds.h"
#include "services/LocalGameServices.h"
#include "app/AppContext.h"

namespace app {
namespace {

svc::LocalGameServices* services = nullptr;
svc::LocalAds* adverts = nullptr;

double AppClock() { return eng::Engine::HasCurrent() ? eng::Engine::Current().clock().realTime : 0.0; }

}  // namespace

void InstallServices(AppContext& context, const std::string& behaviour, const std::string& dataDir, bool lockstep) {
    const auto parsed = svc::ParseServicesBehaviour(behaviour);
    svc::LocalGameServices::Options options;
    options.behaviour = parsed ? *parsed : svc::ServicesBehaviour{};
    std::string folder = dataDir;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    options.storePath = folder + "services.sqlite3";
    options.achievements = AchievementCatalog();
    options.leaderboardId = GPGSIds::leaderboard_vitrell_blocks;
    options.playerName = svc::SystemUserName();
    options.clock = AppClock;
    options.lockstep = lockstep;
    options.work = context.engine().work();
    auto ads = std::make_unique<svc::LocalAds>(options.behaviour, AppClock);
    auto gameServices = std::make_unique<svc::LocalGameServices>(std::move(options));
    adverts = ads.get();
    services = gameServices.get();
    // The context owns them from here; the store's worker finishes its queued
    // writes when the context lets the provider go.
    context.UseProviders(std::move(ads), std::move(gameServices));
}

void SetServiceScreens(svc::ServiceScreens* screens) {
    if (services) services->SetScreens(screens);
    if (adverts) adverts->SetScreens(screens);
}

svc::LocalGameServices* LocalServices() { return services; }

}  // namespace app
