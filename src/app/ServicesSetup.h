#pragma once
#include <string>

namespace svc {
class LocalGameServices;
class ServiceScreens;
}  // namespace svc

class AppContext;

namespace app {

// Puts the desktop's game-services and advert providers, made as `behaviour`
// (already checked by the option parser) describes, behind the context's
// facades. Their store lives in `dataDir`. They last as long as the context;
// when it ends, the store's queued writes are finished.
// `playerName` names the local player of a store made fresh (the platform's
// user, as the phone's service takes the account's name).
void InstallServices(AppContext& context, const std::string& behaviour, const std::string& dataDir,
                     const std::string& playerName, bool lockstep);

// The presenter that draws the service screens and the interstitial of the
// context's local providers; nullptr removes it.
void SetServiceScreens(AppContext& context, svc::ServiceScreens* screens);

// The current context's local game-services provider, or nullptr before
// InstallServices (or without a context); valid while that context lives.
[[nodiscard]] svc::LocalGameServices* LocalServices();

}  // namespace app
