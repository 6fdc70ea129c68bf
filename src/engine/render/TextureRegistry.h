#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

// Owns every texture of one engine. Textures outlive scenes (art is drawn
// once and shared) and die with their engine; Release frees one that is no
// longer wanted.
class TextureRegistry {
public:
    TextureRegistry();
    TextureRegistry(const TextureRegistry&) = delete;
    TextureRegistry& operator=(const TextureRegistry&) = delete;
    // The current engine's registry (Engine::Current().textures()).
    [[nodiscard]] static TextureRegistry& Instance();

    [[nodiscard]] TextureId Create(int width, int height, TextureFormat format = TextureFormat::Rgba);
    // Makes the memory of `count` more textures of this size ahead of time:
    // the next Creates of that size and kind take it, so a texture first needed in play
    // allocates nothing. Ids, listings and pixels are as if nothing had been
    // made ahead: a texture made ahead is no texture until it is created.
    void ReserveMore(int width, int height, std::size_t count = 1, TextureFormat format = TextureFormat::Rgba);
    // How many textures of this size and kind are made ahead and not yet created.
    [[nodiscard]] std::size_t Reserved(int width, int height, TextureFormat format = TextureFormat::Rgba) const;
    [[nodiscard]] Texture* Get(TextureId id) const;
    void Release(TextureId id);
    // Grows by one with every Release, so a backend knows when to drop uploads.
    [[nodiscard]] std::uint32_t ReleaseCount() const { return releaseCount_; }
    // What the registry holds: live textures and their pixel bytes.
    [[nodiscard]] std::size_t LiveCount() const;
    [[nodiscard]] std::size_t LiveBytes() const;
    // A name for a texture in listings ("" for one that has none).
    void SetLabel(TextureId id, std::string label);
    struct Entry {
        TextureId id;
        int width;
        int height;
        std::string label;
    };
    // Every live texture, by id.
    [[nodiscard]] std::vector<Entry> List() const;

    // Art that can be painted again: `paint` is the code that made texture
    // `id` (it creates a texture of the same size and format, which is handed
    // `id` itself, and paints it the same way). LetGoIfIdle may then let its
    // pixels go, and their next read paints them again: the same pixels,
    // format and version, so nothing drawn from it sees the difference.
    void MakeRepaintable(TextureId id, std::function<void()> paint);
    // The CPU renderer's frame ends (the clock of LetGoIfIdle).
    void EndFrame();
    // Lets the pixels of repaintable art of at least `minBytes` go when
    // nothing read them in the last `idleFrames` frames: for art that the
    // caller draws from a copy of its own. Gives the bytes let go. Listings
    // and LiveBytes stay as if they were held.
    std::size_t LetGoIfIdle(TextureId id, std::uint64_t idleFrames, std::size_t minBytes);

    // 1 x 1 opaque white: solid rectangles are this texture tinted.
    [[nodiscard]] TextureId White();
    // Makes White's memory ahead, so its first use (the first solid quad
    // drawn) allocates nothing; the texture itself is still made then.
    void ReserveWhite();
    // A white anti-aliased disc filling the texture; rounded rectangles of any
    // corner radius are drawn as nine slices of it.
    [[nodiscard]] TextureId Disc();
    static constexpr int DISC_SIZE = 128;

private:
    friend class Texture;
    void PaintAgain(const Texture& art);

    std::vector<std::unique_ptr<Texture>> textures_;  // index = id; slot 0 unused
    std::vector<std::string> labels_;                 // index = id
    std::vector<std::unique_ptr<Texture>> reserved_;  // made ahead, without an id
    std::uint32_t releaseCount_ = 0;
    TextureId white_ = 0;
    TextureId disc_ = 0;
    // Frames ended (EndFrame); the texture being painted again, which the
    // next Create of its size and format hands back.
    std::uint64_t frames_ = 0;
    Texture* repainting_ = nullptr;
};

}  // namespace eng
