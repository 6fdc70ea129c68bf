#include "engine/backend/headless/HeadlessBackend.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlFontRasterizer.h"

namespace eng {

HeadlessBackend::HeadlessBackend(int width, int height) {
    UseSdlFonts();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("cannot create the frame image: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(renderer_, 1080, 1920);
    draw_ = std::make_unique<SdlDraw>(renderer_);
}

HeadlessBackend::~HeadlessBackend() {
    draw_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::RenderFrame(Engine& engine) { draw_->Render(engine); }

bool HeadlessBackend::Screenshot(Engine& engine, const std::string& path) {
    draw_->Render(engine);
    return SaveScreenshotPng(renderer_, path);
}

}  // namespace eng
