#include "engine/backend/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/backend/sdl/SdlSoftSurface.h"
#include "engine/render/TextureRegistry.h"

namespace eng {
namespace {
// Tried 8 to 64: 16 redraws about a quarter of the screen a frame in play,
// 8 barely fewer pixels for more boxes, bigger tiles more pixels.
constexpr int kTilePixels = 16;
// Frames on which the output must have kept its picture before only the
// changed parts of later frames are copied to it.
constexpr int kKeptChecks = 3;

// The renderer's logical mapping set aside for work in output pixels.
class UnmapLogical {
public:
    explicit UnmapLogical(SDL_Renderer* renderer) : renderer_(renderer) {
        SDL_RenderGetLogicalSize(renderer_, &w_, &h_);
        if (w_ > 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    }
    ~UnmapLogical() {
        if (w_ > 0) SDL_RenderSetLogicalSize(renderer_, w_, h_);
    }
    UnmapLogical(const UnmapLogical&) = delete;
    UnmapLogical& operator=(const UnmapLogical&) = delete;

private:
    SDL_Renderer* renderer_;
    int w_ = 0, h_ = 0;
};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Copies the pixels, giving every fully clear pixel the average colour of its
// visible neighbours. A filtering renderer mixes a shape's edge with the clear
// pixels beside it; without this they would darken the edge towards black.
// Clear pixels stay clear, so an unfiltered renderer draws the same picture.
// A coverage texture is expanded to white RGBA, which has no clear pixel to fix.
void BleedIntoClearPixels(const Texture& texture, std::vector<std::uint8_t>& out) {
    texture.CopyRgba(out);
    if (texture.Format() != TextureFormat::Rgba) return;
    const int w = texture.Width(), h = texture.Height();
    const std::uint8_t* in = texture.Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * w + x) * 4];
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::uint8_t* q = &in[(static_cast<std::size_t>(ny) * w + nx) * 4];
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            if (n == 0) continue;
            p[0] = static_cast<std::uint8_t>(r / n);
            p[1] = static_cast<std::uint8_t>(g / n);
            p[2] = static_cast<std::uint8_t>(b / n);
        }
}
}  // namespace

SdlDraw::SdlDraw(SDL_Renderer* renderer, bool compose) : renderer_(renderer) {
    SDL_RendererInfo info{};
    split_ = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    compose_ = compose && SDL_RenderTargetSupported(renderer);
    // Damage on a grid of small tiles stays where it is: the ambience's
    // twinkles all over the screen cost their tiles, not one wide band.
    planner_.damage().SetTileSize(kTilePixels);
}

SdlDraw::~SdlDraw() {
    for (auto& [id, upload] : uploads_)
        if (upload.texture) SDL_DestroyTexture(upload.texture);
    if (frame_) SDL_DestroyTexture(frame_);
}

void SdlDraw::Lost(bool texturesLost) {
    whole_ = true;
    planner_.Forget();
    kept_ = Kept::Unknown;
    keptChecks_ = 0;
    probing_ = false;
    if (!texturesLost) return;
    for (auto& [id, upload] : uploads_)
        if (upload.texture) SDL_DestroyTexture(upload.texture);
    uploads_.clear();
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
}

void SdlDraw::DropReleased() {
    const std::uint32_t releases = TextureRegistry::Instance().ReleaseCount();
    if (releases == seenReleases_) return;
    seenReleases_ = releases;
    opacity_.DropMissing();
    std::erase_if(uploads_, [](auto& entry) {
        if (Texture::Get(entry.first)) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

SDL_Texture* SdlDraw::Prepare(TextureId id) {
    const Texture* source = Texture::Get(id);
    if (!source) return nullptr;
    Upload& upload = uploads_[id];
    if (upload.texture && upload.version == source->Version()) return upload.texture;
    if (upload.texture && (upload.width != source->Width() || upload.height != source->Height())) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = nullptr;
    }
    if (!upload.texture) {
        upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           source->Width(), source->Height());
        if (!upload.texture) {
            Log::Info(std::string("Cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        upload.width = source->Width();
        upload.height = source->Height();
    }
    BleedIntoClearPixels(*source, scratch_);
    SDL_UpdateTexture(upload.texture, nullptr, scratch_.data(), source->Width() * 4);
    upload.version = source->Version();
    return upload.texture;
}

bool SdlDraw::IsUprightRect(const Vec2 (&c)[4]) {
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x && c[1].x > c[0].x &&
           c[3].y > c[0].y;
}

void SdlDraw::FillRect(const Vec2 (&corners)[4], const Color& color) {
    if (color.a <= 0.f) return;
    // An opaque fill needs no blending, the fastest path of all.
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    // The pixels whose centres the quad covers.
    const auto edge = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    const int x0 = edge(corners[0].x), x1 = edge(corners[1].x);
    const int y0 = edge(corners[0].y), y1 = edge(corners[3].y);
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlDraw::Flush(SDL_Texture* texture) {
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

bool SdlDraw::Render(Engine& engine, bool always) {
    BuildDrawList(engine, list_);
    if (compose_) return Compose(always);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (FindDamage(OutputMapping::Fit(width, height), always).empty()) return false;
    Draw(list_);
    return true;
}

const std::vector<PixelBox>& SdlDraw::FindDamage(const OutputMapping& mapping, bool full) {
    full = full || whole_;
    whole_ = false;
    at_ = {mapping.scale, mapping.offsetX, mapping.offsetY};
    return planner_.Damage(list_, mapping, full, *this, {.join = true, .skipUnchanged = compose_});
}

PixelBox SdlDraw::CoveredBy(const DrawItem& item, const Vec2 (&c)[4]) {
    const Vec2(&uv)[4] = item.uvs;
    if (!IsUprightRect(c) || uv[0].y != uv[1].y || uv[3].y != uv[2].y || uv[0].x != uv[3].x || uv[1].x != uv[2].x)
        return {};
    // Pixel centres inside the quad, kept clear of its edges by more than a
    // rasteriser's rounding of them.
    constexpr float kMargin = 1.f / 64.f;
    const auto first = [](float v) { return static_cast<int>(std::ceil(v - 0.5f + kMargin)); };
    const auto end = [](float v) { return static_cast<int>(std::floor(v - 0.5f - kMargin)) + 1; };
    const int x0 = first(c[0].x), y0 = first(c[0].y), x1 = end(c[1].x), y1 = end(c[3].y);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool SdlDraw::PaintsOpaque(const DrawItem& item, std::uint32_t version, const Vec2 (&c)[4], const PixelBox& region) {
    if (region.IsEmpty() || ToByte(item.color.a) != 255) return false;
    const Texture* texture = Texture::Get(item.texture);
    if (!texture || texture->Version() != version) return false;
    // The texels a filtered sample at the region's pixel centres may read:
    // those under them and one more on every side.
    const auto texels = [](float from, float to, float uvFrom, float uvTo, int first, int end, int size, int& lo,
                           int& hi) {
        const auto at = [&](float pixel) { return (uvFrom + (pixel - from) / (to - from) * (uvTo - uvFrom)) * size; };
        const float a = at(static_cast<float>(first) + 0.5f), b = at(static_cast<float>(end) - 0.5f);
        lo = static_cast<int>(std::floor(std::min(a, b))) - 1;
        hi = static_cast<int>(std::ceil(std::max(a, b))) + 1;
    };
    int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
    texels(c[0].x, c[1].x, item.uvs[0].x, item.uvs[1].x, region.x, region.Right(), texture->Width(), tx0, tx1);
    texels(c[0].y, c[3].y, item.uvs[0].y, item.uvs[3].y, region.y, region.Bottom(), texture->Height(), ty0, ty1);
    return opacity_.IsOpaque(*texture, std::max(tx0, 0), std::max(ty0, 0), std::min(tx1, texture->Width()),
                             std::min(ty1, texture->Height()));
}

PixelBox SdlDraw::CoveredPixels(const DrawItem& item, std::size_t /*index*/) {
    Vec2 corners[4];
    at_.Corners(item, corners);
    return CoveredBy(item, corners);
}

bool SdlDraw::PaintsOpaque(const DrawItem& item, std::uint32_t version, std::size_t /*index*/,
                           const PixelBox& region) {
    Vec2 corners[4];
    at_.Corners(item, corners);
    return PaintsOpaque(item, version, corners, region);
}

bool SdlDraw::DrawsAsFill(const DrawItem& item) {
    Vec2 corners[4];
    at_.Corners(item, corners);
    return item.texture == TextureRegistry::Instance().White() && IsUprightRect(corners);
}

bool SdlDraw::MakeFrame(int width, int height) {
    if (frame_ && frameWidth_ == width && frameHeight_ == height) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    SDL_RendererInfo info{};
    const Uint32 format = SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0
                              ? info.texture_formats[0]
                              : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    frame_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!frame_) {
        Log::Info(std::string("Cannot keep the composed frame, drawing it whole each time: ") + SDL_GetError());
        return false;
    }
    // Copied to the output pixel for pixel, as it stands.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    frameWidth_ = width;
    frameHeight_ = height;
    whole_ = true;
    return true;
}

bool SdlDraw::Compose(bool always) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    if (!MakeFrame(width, height)) {
        compose_ = false;
        Draw(list_);
        return true;
    }
    const OutputMapping mapping = OutputMapping::Fit(width, height);
    const std::vector<PixelBox>& boxes = FindDamage(mapping, always);
    if (boxes.empty()) return false;
    DropReleased();
    const bool whole = boxes.size() == 1 && boxes[0].w == width && boxes[0].h == height;
    const PixelBox screen = Intersect(mapping.Screen(), {0, 0, width, height});
    const auto drawBoxes = [&] {
        for (const PixelBox& box : boxes)
            DrawBox(box, Intersect(box, screen), {mapping.scale, mapping.offsetX, mapping.offsetY});
        SDL_RenderSetClipRect(renderer_, nullptr);
    };
    if (kept_ == Kept::Yes) {
        // The output keeps its picture: the boxes are drawn straight into it,
        // in its pixels, around SDL's logical mapping. The composed texture
        // goes stale; it is used again only after a loss, which draws it whole.
        UnmapLogical unmapped(renderer_);
        drawBoxes();
        return true;
    }
    // Whether the output keeps its picture is seen on a frame whose first
    // box changes pixels: after the present the output must show them.
    const bool probe = kept_ == Kept::Unknown && !whole;
    // On a target SDL draws in its pixels: no logical size, scale 1, no clip.
    SDL_SetRenderTarget(renderer_, frame_);
    if (probe) {
        probe_ = {boxes[0].x, boxes[0].y, boxes[0].w, boxes[0].h};
        ReadPixels(probe_, probeOld_);
    }
    drawBoxes();
    if (probe) {
        ReadPixels(probe_, probeNew_);
        probing_ = probeOld_ != probeNew_;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    // The frame is in output pixels: copied 1:1, around SDL's logical mapping.
    UnmapLogical unmapped(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    return true;
}

void SdlDraw::ReadPixels(const SDL_Rect& rect, std::vector<Uint32>& out) {
    out.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, out.data(), rect.w * 4) != 0) out.clear();
}

void SdlDraw::Presented() {
    if (!probing_) return;
    probing_ = false;
    UnmapLogical unmapped(renderer_);
    ReadPixels(probe_, probeBack_);
    // After a present the output shows this frame still, or it does not
    // keep its picture (a swap chain of several buffers, a cleared one).
    if (probeBack_.empty() || probeBack_ != probeNew_) {
        kept_ = Kept::No;
        Log::Info("Composed frames: the output does not keep its picture, each frame is copied whole");
    } else if (++keptChecks_ >= kKeptChecks) {
        kept_ = Kept::Yes;
        Log::Info("Composed frames: the output keeps its picture, only changes are copied");
    }
}

void SdlDraw::Draw(const DrawList& list) {
    DropReleased();
    const Color& bg = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(renderer_);
    // Fills only where a logical pixel is a pixel: scaled, the fill's edges
    // and the triangles' would round apart.
    float scaleX = 1.f, scaleY = 1.f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    DrawItems(list, {}, scaleX == 1.f && scaleY == 1.f);
}

void SdlDraw::DrawBox(const PixelBox& box, const PixelBox& inside, const Placement& at) {
    at_ = at;
    const BoxPlan plan = planner_.PlanBox(list_, box, inside, *this, {});
    const std::vector<PlanLayer>& layers = *plan.layers;
    const SDL_Rect clip{box.x, box.y, box.w, box.h};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (plan.clear) {
        const Color& bg = list_.clearColor;
        const auto x0 = static_cast<float>(box.x), y0 = static_cast<float>(box.y);
        const auto x1 = static_cast<float>(box.Right()), y1 = static_cast<float>(box.Bottom());
        FillRect({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {bg.r, bg.g, bg.b, 1.f});
    }
    // Outside the letterboxed screen only the clear colour shows.
    if (inside.IsEmpty()) return;
    const SDL_Rect drawn{inside.x, inside.y, inside.w, inside.h};
    SDL_RenderSetClipRect(renderer_, &drawn);
    const std::vector<PlanBatch>& batches = *plan.batches;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const PlanBatch& batch = batches[b];
        SDL_Texture* texture = batch.fill ? nullptr : Prepare(batch.texture);
        for (std::size_t k = batch.first; k <= batch.last; ++k) {
            if (layers[k].batch != static_cast<int>(b)) continue;
            const DrawItem& item = list_.items[layers[k].item];
            Vec2 corners[4];
            at.Corners(item, corners);
            if (batch.fill) FillRect(corners, item.color);
            else if (texture) PushQuad(item, corners);
        }
        if (batch.opaque && texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            Flush(texture);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        } else {
            Flush(texture);
        }
    }
}

void SdlDraw::DrawItems(const DrawList& list, const Placement& at, bool fills) {
    // Consecutive quads of one texture go out as one call.
    TextureId current = 0;
    SDL_Texture* texture = nullptr;
    const TextureId white = TextureRegistry::Instance().White();
    for (const DrawItem& item : list.items) {
        Vec2 corners[4];
        at.Corners(item, corners);
        // A plain colour over an upright rectangle (a shade, a fade cover,
        // a flat panel) is a blended fill: the same pixels as the textured
        // quad at a fraction of the cost.
        if (fills && item.texture == white && IsUprightRect(corners)) {
            Flush(texture);
            FillRect(corners, item.color);
            continue;
        }
        if (item.texture != current) {
            Flush(texture);
            current = item.texture;
            texture = Prepare(current);
        }
        if (texture) PushQuad(item, corners);
    }
    Flush(texture);
}

void SdlDraw::PushQuad(const DrawItem& item, const Vec2 (&corners)[4]) {
    const SDL_Color color{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
    // SDL's software triangle filler loses precision on big textured
    // triangles (a large pane samples outside its texture), so a quad
    // that covers much of the screen or of a big texture goes out as a
    // grid of smaller ones. Both backends do it, so pictures stay alike.
    int nx = 1, ny = 1;
    if (split_) {
        const Texture* source = Texture::Get(item.texture);
        const auto span = [](Vec2 a, Vec2 b) { return std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)); };
        const float texW = source ? static_cast<float>(source->Width()) : 0.f;
        const float texH = source ? static_cast<float>(source->Height()) : 0.f;
        const float across =
            std::max(span(item.corners[0], item.corners[1]), std::abs(item.uvs[1].x - item.uvs[0].x) * texW);
        const float down = std::max(span(item.corners[1], item.corners[2]), std::abs(item.uvs[2].y - item.uvs[1].y) * texH);
        constexpr float kMaxPiece = 256.f;
        nx = std::clamp(static_cast<int>(std::ceil(across / kMaxPiece)), 1, 16);
        ny = std::clamp(static_cast<int>(std::ceil(down / kMaxPiece)), 1, 16);
    }
    // Corners run top-left, top-right, bottom-right, bottom-left.
    auto point = [](const Vec2 (&q)[4], float u, float v) {
        const Vec2 top = Vec2::Lerp(q[0], q[1], u);
        const Vec2 bottom = Vec2::Lerp(q[3], q[2], u);
        return Vec2::Lerp(top, bottom, v);
    };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const float u0 = static_cast<float>(i) / nx, u1 = static_cast<float>(i + 1) / nx;
            const float v0 = static_cast<float>(j) / ny, v1 = static_cast<float>(j + 1) / ny;
            const float us[4] = {u0, u1, u1, u0};
            const float vs[4] = {v0, v0, v1, v1};
            const int base = static_cast<int>(vertices_.size());
            for (int k = 0; k < 4; ++k) {
                const Vec2 p = point(corners, us[k], vs[k]);
                const Vec2 t = point(item.uvs, us[k], vs[k]);
                vertices_.push_back({{p.x, p.y}, color, {t.x, t.y}});
            }
            // Split along the top-right to bottom-left diagonal: SDL's software
            // renderer turns quads split the other way into rounded rectangle
            // copies, which open one-pixel seams between neighbouring slices.
            for (int k : {0, 1, 3, 1, 2, 3}) indices_.push_back(base + k);
        }
}

bool SaveScreenshotPng(SDL_Renderer* renderer, const std::string& path) {
    // With a logical size the read covers the letterboxed screen at the
    // output's resolution.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 1.f, scaleY = 1.f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const int width = static_cast<int>(viewport.w * scaleX + 0.5f);
    const int height = static_cast<int>(viewport.h * scaleY + 0.5f);
    if (width <= 0 || height <= 0) {
        Log::Info("Screenshot failed: nothing to read");
        return false;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0) {
        Log::Info(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    return SavePixelsPng({pixels.data(), width, height, width * 4}, path);
}

}  // namespace eng
