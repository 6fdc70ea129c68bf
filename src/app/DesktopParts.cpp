/*
 * Chooses the platform's pieces for a desktop run: a headless run gets the headless host and
 * backend and no audio device, any other run gets the SDL ones. The Make methods each read the
 * headless flag for themselves, so they must be given the same options or the pieces will not
 * match. What they make belongs to the caller.
 */
#include "BuildSettings.h"
#include "app/PlatformParts.h"
#include "engine/backend/desktop/DesktopSignals.h"
#include "engine/backend/desktop/DesktopThreads.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessPlatformHost.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlPlatformHost.h"
#include "engine/backend/sdl/SdlWindowBackend.h"

namespace app {
namespace {
constexpr const char* kOrganisation = "Dunwhistle";
constexpr const char* kAppName = "VitrellBlocks";

class Desktop final : public PlatformParts {
public:
    std::unique_ptr<eng::PlatformHost> MakeHost(const AppOptions& options) override {
        // The last fact says that threads are allowed, the reverse of the option: --no-threads
        // passes false.
        eng::DesktopHost::Options facts{kOrganisation, kAppName, options.dataDir, !options.noThreads};
        if (options.headless) return std::make_unique<eng::HeadlessPlatformHost>(std::move(facts));
        return std::make_unique<eng::SdlPlatformHost>(std::move(facts));
    }

    std::unique_ptr<eng::Backend> MakeBackend(const AppOptions& options) override {
        if (options.headless) return std::make_unique<eng::HeadlessBackend>();
        // On the command line ParseOptions has already limited the renderer's name to auto, gpu or
        // cpu.
        return std::make_unique<eng::SdlWindowBackend>(540, 960, "Vitrell Blocks", BuildSettings::APP_ID,
                                                       eng::RendererChoiceFromName(options.renderer));
    }

    std::unique_ptr<eng::AudioDevice> MakeAudio(const AppOptions& options) override {
        // Null stands for no sound device, so the caller must be ready for it.
        if (options.headless) return nullptr;
        return std::make_unique<eng::SdlAudioDevice>();
    }

    std::size_t HelperThreads() override { return eng::DesktopThreadCount(); }

    // After SDL started: its own handlers would turn the signals into a quit event.
    void WatchForStop() override { eng::InstallStopHandlers(); }
};
}  // namespace

std::unique_ptr<PlatformParts> DesktopParts() { return std::make_unique<Desktop>(); }

}  // namespace app
