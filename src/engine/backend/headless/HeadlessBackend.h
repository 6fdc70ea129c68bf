#pragma once
#include <memory>
#include <string>

#include "engine/backend/Backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

class SdlDraw;

// No window and no sound. Frames are drawn by the software renderer into an
// image only when a screenshot is asked for.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(int width = 1080, int height = 1920);
    ~HeadlessBackend() override;

    void PollEvents(std::vector<InputEvent>&) override {}
    void Present(Engine&) override {}
    bool Screenshot(Engine& engine, const std::string& path) override;
    // Draws the current frame into the image (used by benchmarks).
    void RenderFrame(Engine& engine);
    [[nodiscard]] bool IsHeadless() const override { return true; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDraw> draw_;
};

}  // namespace eng
