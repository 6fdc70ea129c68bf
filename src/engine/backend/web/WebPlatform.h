#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformHost.h"

namespace eng {

// The browser as the place the game runs. The data folder is /data/ in
// Emscripten's file system, mirrored into IndexedDB (the page loads it before
// the game starts; every durable write is mirrored in one IndexedDB
// transaction, so a tab closed in the middle leaves the last good record).
// Fonts are the page's own (subset at build time, under /fonts/); languages
// come from navigator.languages, where a ?lang= in the page's address wins.
// No threads: the game's background work runs inline on the frame, so the
// page needs no cross-origin isolation.
class WebPlatform final : public PlatformHost {
public:
    static constexpr const char* DATA_DIR = "/data/";

    WebPlatform();
    ~WebPlatform() override;

    [[nodiscard]] std::string DefaultDataDir() override { return DATA_DIR; }
    [[nodiscard]] bool StorageAvailable() override;
    [[nodiscard]] std::string SettingsDir() override { return DATA_DIR; }
    [[nodiscard]] std::string PicturesDir() override { return DATA_DIR; }
    [[nodiscard]] Status WriteFileDurably(const std::string& path, std::string_view bytes) override;
    [[nodiscard]] Result<std::unique_ptr<DataDirLock>> LockDataDir(const std::string& dir) override;

    [[nodiscard]] Result<FontFile> FindFont(std::string_view pattern) override;
    [[nodiscard]] Result<FontFile> FindStandInFont(std::string_view coverage) override;
    // stb_truetype over the page's font files.
    [[nodiscard]] std::unique_ptr<FontRasterizer> MakeRasterizer() override;

    [[nodiscard]] std::vector<std::string> UserLanguages() override;
    [[nodiscard]] std::string UserDisplayName() override { return "Player"; }
    void OpenUrl(const std::string& url) override;

    [[nodiscard]] double NowSeconds() override;
    [[nodiscard]] std::int64_t WallClockSeconds() override;
    [[nodiscard]] bool HasThreads() override;
    [[nodiscard]] std::unique_ptr<Worker> StartWorker(std::string_view name, std::function<void()> work) override;

    void PollAppEvents(std::vector<AppEvent>& out) override;

    // Asks the page to mirror the data folder into IndexedDB now (after a
    // write the game made without WriteFileDurably, and when the page hides).
    static void FlushStorage();
};

// The page's query parameter `name` ("?lang=ru"), empty when absent.
[[nodiscard]] std::string PageParameter(const std::string& name);

}  // namespace eng
