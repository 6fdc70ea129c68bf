#pragma once
#include <memory>
#include <string>

#include "engine/core/Installed.h"
#include "progress/GlobalModel.h"
#include "services/GoogleAds.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

namespace svc {
class Ads;
class GameServices;
}  // namespace svc

// The long-lived services of the player's progress: the game-services and
// advert facades with their providers, the save manager and the global model.
// They are created in the order of the members below and destroyed in the
// reverse order, each installed as its class's Instance for exactly its own
// lifetime. The app's context holds one; a test that needs them makes one.
class ProgressServices {
public:
    // The save manager's folder; the record starts fresh (nothing is read yet).
    explicit ProgressServices(const std::string& dataFolder, eng::Work work = {});
    ~ProgressServices();
    ProgressServices(const ProgressServices&) = delete;
    ProgressServices& operator=(const ProgressServices&) = delete;

    // The providers behind the advert and game-services facades, owned from
    // here on; an empty one leaves its facade on the null provider (adverts
    // never load, nobody signs in). Call it at start-up, before the first
    // scene; a facade given a provider starts afresh.
    void UseProviders(std::unique_ptr<svc::Ads> ads, std::unique_ptr<svc::GameServices> gameServices);

    // The final flush: waits until every save is on disk and logs how the
    // writes went. The destructor runs it too; later saves are still written.
    void Shutdown();

    [[nodiscard]] SaveManager<VitrellBlocksSave>& saves() { return *saves_; }
    [[nodiscard]] GlobalModel& model() { return *model_; }
    [[nodiscard]] GoogleAds& ads() { return *ads_; }
    // The providers given to UseProviders (nullptr for none).
    [[nodiscard]] svc::Ads* adsProvider() const { return adsProvider_.get(); }
    [[nodiscard]] svc::GameServices* gameServicesProvider() const { return gameServicesProvider_.get(); }
    [[nodiscard]] GooglePlayManager& gameServices() { return *gameServices_; }

private:
    // The providers outlive the facades that call them.
    std::unique_ptr<svc::Ads> adsProvider_;
    std::unique_ptr<svc::GameServices> gameServicesProvider_;
    // The cloud copy of a save goes through the game-services facade, so it
    // comes before the save manager.
    eng::Service<GooglePlayManager> gameServices_;
    eng::Service<GoogleAds> ads_;
    eng::Service<SaveManager<VitrellBlocksSave>> saves_;
    eng::Service<GlobalModel> model_;
};
