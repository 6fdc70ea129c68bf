#pragma once
#include <memory>
#include <string>

#include "audio/AudioServices.h"
#include "engine/core/Installed.h"
#include "engine/core/EventManager.h"
#include "localization/Translator.h"
#include "progress/DeviceSettingsStore.h"
#include "progress/ProgressServices.h"
#include "ui/AwardManager.h"
#include "ui/MenuRun.h"
#include "ui/ScreenManager.h"

namespace eng {
class Engine;
}  // namespace eng

// Everything that lives for the whole app run, created in the order of the
// members below and destroyed in the reverse order: the device settings, the progress services
// (game-services and advert facades, save manager, global model), the screen
// manager, the event bus, the translator, the audio, the award popups' manager
// and what the main menu keeps for the run. Each is installed as
// its class's Instance for exactly its own lifetime, so those accessors hand
// out members of this context and never own anything.
//
// The app makes one in App::Init, after its engine and before the first scene;
// a test makes one the same way. The context must not outlive its engine.
class AppContext {
public:
    AppContext(eng::Engine& engine, const std::string& dataFolder);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The context that exists; std::logic_error when there is none.
    [[nodiscard]] static AppContext& Current();

    // Where the advert and game-services facades get their providers (owned
    // by the context from here on); call it before the first scene.
    void UseProviders(std::unique_ptr<svc::Ads> ads, std::unique_ptr<svc::GameServices> gameServices) {
        progress_.UseProviders(std::move(ads), std::move(gameServices));
    }
    // The audio controller and effects player (the start-up scene starts the
    // installed AudioServices itself once the save record is loaded).
    void StartAudio(const AudioServices::Clips& clips) { audio_->Start(engine_, clips); }

    // The end of the run: the audio goes, then the final flush of the save
    // file. Runs once; the destructor calls it when nobody has.
    void Shutdown();

    [[nodiscard]] ProgressServices& progress() { return progress_; }
    [[nodiscard]] eng::Engine& engine() { return engine_; }

private:
    eng::Engine& engine_;
    // The device's own settings (keys, volumes, full screen, less motion),
    // read before anything that follows them.
    eng::Service<DeviceSettingsStore> deviceSettings_{DeviceSettingsFolder()};
    ProgressServices progress_;
    eng::Service<ScreenManager> screens_;
    eng::Service<EventManager> events_;
    // Its labels listen on the bus, which therefore outlives it.
    eng::Service<Translator> translator_;
    eng::Service<AudioServices> audio_;
    eng::Service<AwardManager> awards_;
    eng::Service<MenuRun> menuRun_;
    eng::Installed<AppContext> installed_{*this};
    bool shutDown_ = false;
};
