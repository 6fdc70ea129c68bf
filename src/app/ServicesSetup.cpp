/*
 * Builds the local providers of game services and adverts and hands them to the AppContext.
 * InstallServices must come first: SetServiceScreens reaches the providers through
 * context.progress() and does nothing where it finds none of the local types. No provider is
 * remembered here, so each call looks it up afresh.
 */
#include "app/ServicesSetup.h"

#include <memory>

#include "engine/core/Engine.h"
#include "progress/AchievementCatalog.h"
#include "progress/GPGSIds.h"
#include "services/GoogleAds.h"
#include "services/LocalAds.h"
#include "services/LocalGameServices.h"
#include "app/AppContext.h"

namespace app {
namespace {

// Gives 0.0 without an engine, so a provider may ask the time outside an engine's life.
double AppClock() { return eng::Engine::HasCurrent() ? eng::Engine::Current().clock().realTime : 0.0; }

}  // namespace

void InstallServices(AppContext& context, const std::string& behaviour, const std::string& dataDir,
                     const std::string& playerName, bool lockstep) {
    const auto parsed = svc::ParseServicesBehaviour(behaviour);
    svc::LocalGameServices::Options options;
    options.behaviour = parsed ? *parsed : svc::ServicesBehaviour{};
    std::string folder = dataDir;
    // An empty `dataDir` gets no slash, so the store falls in the working directory and not in the
    // root folder.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    options.storePath = folder + "services.sqlite3";
    options.achievements = AchievementCatalog();
    options.leaderboardId = GPGSIds::leaderboard_vitrell_blocks;
    options.playerName = playerName;
    options.clock = AppClock;
    options.lockstep = lockstep;
    options.work = context.engine().work();
    // Made before the next line moves `options` away, since it reads the behaviour from them.
    auto ads = std::make_unique<svc::LocalAds>(options.behaviour, AppClock);
    auto gameServices = std::make_unique<svc::LocalGameServices>(std::move(options));
    // The context owns them from here; the store's worker finishes its queued
    // writes when the context lets the provider go.
    context.UseProviders(std::move(ads), std::move(gameServices));
}

void SetServiceScreens(AppContext& context, svc::ServiceScreens* screens) {
    if (auto* services = dynamic_cast<svc::LocalGameServices*>(context.progress().gameServicesProvider()))
        services->SetScreens(screens);
    if (auto* adverts = dynamic_cast<svc::LocalAds*>(context.progress().adsProvider())) adverts->SetScreens(screens);
}

svc::LocalGameServices* LocalServices() {
    AppContext* context = eng::Installed<AppContext>::Current();
    return context ? dynamic_cast<svc::LocalGameServices*>(context->progress().gameServicesProvider()) : nullptr;
}

}  // namespace app
