/*
 * Builds the engine's draw list and renders it on the CPU into an image kept in memory, which a
 * screenshot redraws and then saves as PNG.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/sdl/SdlSoftSurface.h"

namespace eng {

HeadlessBackend::HeadlessBackend(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
}

void HeadlessBackend::RenderFrame(Engine& engine) {
    BuildDrawList(engine, list_);
    renderer_.Render(list_, Frame());
}

bool HeadlessBackend::Screenshot(Engine& engine, const std::string& path) {
    RenderFrame(engine);
    return SavePixelsPng(Frame(), path);
}

}  // namespace eng
