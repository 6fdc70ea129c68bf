#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ZeroedBytes.h"

namespace eng {

class TextureRegistry;

// Names a texture of the TextureRegistry. Ids are never reused, so a stale id
// simply finds nothing; 0 names no texture.
using TextureId = std::uint32_t;

// How a texture's pixels are held. `Rgba`: four bytes a pixel, RGBA8 with
// straight alpha. `Coverage`: one byte a pixel, the opacity of white (glyph
// pages, a quarter of the memory); it reads and draws exactly as RGBA
// (255, 255, 255, coverage) would.
enum class TextureFormat : std::uint8_t { Rgba, Coverage };

// An image in memory that our own code draws into, rows from the top, in one
// of the formats above. Backends upload it and upload it again whenever
// Version() changes, so whoever writes pixels directly calls MarkChanged()
// afterwards (the Painter does that itself).
class Texture {
public:
    Texture(TextureId id, int width, int height, TextureFormat format = TextureFormat::Rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Creates a transparent texture in the registry.
    [[nodiscard]] static TextureId Create(int width, int height, TextureFormat format = TextureFormat::Rgba);
    // The live texture with this id, or nullptr.
    [[nodiscard]] static Texture* Get(TextureId id);

    [[nodiscard]] TextureId Id() const { return id_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] TextureFormat Format() const { return format_; }
    [[nodiscard]] int BytesPerPixel() const { return format_ == TextureFormat::Rgba ? 4 : 1; }
    // Width() * BytesPerPixel() bytes a row, no padding. The pixels of art
    // that can be painted again are painted again here if they were let go.
    [[nodiscard]] std::uint8_t* Pixels() {
        Hold();
        return pixels_.data();
    }
    [[nodiscard]] const std::uint8_t* Pixels() const {
        Hold();
        return pixels_.data();
    }
    [[nodiscard]] std::uint32_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

    [[nodiscard]] Color GetPixel(int x, int y) const;
    // Outside the image: ignored. A coverage texture keeps only the alpha.
    void SetPixel(int x, int y, Color color);
    // Once its painting is done: a texture whose every visible pixel is white
    // keeps only its alpha (Coverage), which draws the same in a quarter of
    // the memory. Painting it later keeps only the alpha too, so call it only
    // on finished art.
    void KeepCoverageIfWhite();
    // The pixels as RGBA8 rows, whatever the format (an upload's scratch).
    void CopyRgba(std::vector<std::uint8_t>& out) const;
    // Opacity at a point given in 0..1 texture coordinates (u right, v down),
    // nearest pixel; 0 outside.
    [[nodiscard]] float AlphaAt(float u, float v) const;

    // Whether the pixels are in memory: always, but for art let go by
    // TextureRegistry::LetGoIfIdle until it is read again.
    [[nodiscard]] bool Held() const { return !letGo_; }

private:
    friend class TextureRegistry;  // gives a texture made ahead its id, lets art go and paints it again
    void Hold() const {
        if (letGo_) PaintAgain();
        if (frames_) readAt_ = *frames_;
    }
    void PaintAgain() const;

    TextureId id_;
    int width_;
    int height_;
    // Mutable for art painted again on its first read after it was let go:
    // the same pixels, format and version as before.
    mutable TextureFormat format_;
    mutable std::uint32_t version_ = 1;
    mutable ZeroedBytes pixels_;
    mutable bool letGo_ = false;
    // Art that can be painted again: the registry that owns it, the code
    // that painted it (it creates this texture's size and format again,
    // which the registry hands it back as this texture) and when its pixels
    // were last read, in the registry's frames.
    TextureRegistry* painter_ = nullptr;
    const std::uint64_t* frames_ = nullptr;
    std::function<void()> paint_;
    mutable std::uint64_t readAt_ = 0;
};

}  // namespace eng
