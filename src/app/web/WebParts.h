#pragma once
#include <memory>

#include "app/PlatformParts.h"

namespace eng {
class WebBackend;
}  // namespace eng

namespace app {

// The browser's parts: the page as the platform (eng::WebPlatform), its
// canvas as the backend and Web Audio as the sound output.
class WebParts final : public PlatformParts {
public:
    std::unique_ptr<eng::PlatformHost> MakeHost(const AppOptions& options) override;
    std::unique_ptr<eng::Backend> MakeBackend(const AppOptions& options) override;
    std::unique_ptr<eng::AudioDevice> MakeAudio(const AppOptions& options) override;
    std::size_t HelperThreads() override;

    // The canvas backend made last (the app owns it), for the page's figures; null before.
    [[nodiscard]] eng::WebBackend* Canvas() const { return backend_; }

private:
    eng::WebBackend* backend_ = nullptr;
};

}  // namespace app
