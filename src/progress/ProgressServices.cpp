/*
 * Creates the save manager on the data folder, hands the providers to their facades and flushes
 * the saves at the end.
 */
#include "progress/ProgressServices.h"

#include "services/Ads.h"
#include "services/GameServices.h"

ProgressServices::ProgressServices(const std::string& dataFolder, eng::Work work)
    : saves_(dataFolder, std::move(work)) {}

// Runs before the members are destroyed, so the save manager is still there to flush.
ProgressServices::~ProgressServices() { Shutdown(); }

void ProgressServices::UseProviders(std::unique_ptr<svc::Ads> ads, std::unique_ptr<svc::GameServices> gameServices) {
    // The facades switch to the new pointers before the moves below destroy the old providers, so
    // neither is left pointing at a destroyed one.
    ads_->SetProvider(ads.get());
    GooglePlayManager::SetServices(gameServices.get());
    adsProvider_ = std::move(ads);
    gameServicesProvider_ = std::move(gameServices);
}

void ProgressServices::Shutdown() { saves_->Flush(); }
