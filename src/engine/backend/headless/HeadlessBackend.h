#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/render/soft/SoftRenderer.h"

namespace eng {

// No window and no sound. Frames are drawn by the CPU renderer, the window's
// own, into an image only when a screenshot is asked for.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(int width = 1080, int height = 1920);

    void PollEvents(std::vector<InputEvent>&) override {}
    void Present(Engine&) override {}
    bool Screenshot(Engine& engine, const std::string& path) override;
    // Draws the current frame into the image (used by benchmarks and frame statistics).
    void RenderFrame(Engine& engine);
    void DrawForStats(Engine& engine) override { RenderFrame(engine); }
    [[nodiscard]] bool IsHeadless() const override { return true; }
    // No window: full screen is a flag the settings can show.
    void ToggleFullscreen() override { fullscreen_ = !fullscreen_; }
    [[nodiscard]] bool IsFullscreen() const override { return fullscreen_; }
    [[nodiscard]] PixelTarget Frame() { return {pixels_.data(), width_, height_, width_ * 4}; }

private:
    bool fullscreen_ = false;
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    SoftRenderer renderer_;
    DrawList list_;
};

}  // namespace eng
