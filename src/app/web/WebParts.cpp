/*
 * Makes the browser's platform, canvas and sound parts and hands their ownership to the caller.
 */
#include "app/web/WebParts.h"

#include "engine/backend/web/WebAudioDevice.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/backend/web/WebPlatform.h"

namespace app {

std::unique_ptr<eng::PlatformHost> WebParts::MakeHost(const AppOptions&) {
    return std::make_unique<eng::WebPlatform>();
}

std::unique_ptr<eng::Backend> WebParts::MakeBackend(const AppOptions&) {
    auto backend = std::make_unique<eng::WebBackend>();
    backend_ = backend.get();
    // Ownership leaves here, so the pointer kept for Canvas() is good only while the caller keeps
    // this backend alive.
    return backend;
}

std::unique_ptr<eng::AudioDevice> WebParts::MakeAudio(const AppOptions&) {
    return std::make_unique<eng::WebAudioDevice>();
}

std::size_t WebParts::HelperThreads() { return 1; }  // no threads in the page

}  // namespace app
