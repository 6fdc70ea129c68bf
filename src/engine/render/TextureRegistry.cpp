/*
 * Keeps each texture in the slot numbered by its id, with its label in the same slot of a second
 * vector. Create takes a fitting texture from the reserve or allocates one, and Release empties
 * the slot for good. Art registered with MakeRepaintable can lose its pixels in LetGoIfIdle; its
 * next read leads to PaintAgain, which runs the paint code with repainting_ set so that Create
 * hands back the same texture. EndFrame advances the clock that idleness is measured by.
 */
#include "engine/render/TextureRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"

namespace eng {

TextureRegistry& TextureRegistry::Instance() { return Engine::Current().textures(); }

TextureRegistry::TextureRegistry() {
    // Fills slot 0, so the first id is 1 and looking up 0 finds nothing.
    textures_.emplace_back();
    labels_.emplace_back();
}

TextureId TextureRegistry::Create(int width, int height, TextureFormat format) {
    // The format is not compared: art that ended as Coverage may be created as Rgba again and
    // narrowed once painted.
    if (Texture* art = repainting_;
        art && art->Width() == std::max(1, width) && art->Height() == std::max(1, height)) {
        // Tells PaintAgain that the art was claimed, and lets a further Create in the same paint
        // code make a new texture.
        repainting_ = nullptr;
        art->format_ = format;
        art->pixels_ = ZeroedBytes(static_cast<std::size_t>(art->Width()) * static_cast<std::size_t>(art->Height()) *
                                   static_cast<std::size_t>(art->BytesPerPixel()));
        return art->Id();
    }
    const auto id = static_cast<TextureId>(textures_.size());
    const auto made = std::find_if(reserved_.begin(), reserved_.end(), [&](const std::unique_ptr<Texture>& t) {
        return t->Width() == std::max(1, width) && t->Height() == std::max(1, height) && t->Format() == format;
    });
    if (made != reserved_.end()) {
        (*made)->id_ = id;
        textures_.push_back(std::move(*made));
        reserved_.erase(made);
    } else {
        textures_.push_back(std::make_unique<Texture>(id, width, height, format));
    }
    labels_.emplace_back();
    return id;
}

void TextureRegistry::ReserveMore(int width, int height, std::size_t count, TextureFormat format) {
    for (std::size_t i = 0; i < count; ++i) reserved_.push_back(std::make_unique<Texture>(0, width, height, format));
    // Room for every texture made ahead to be created.
    textures_.reserve(textures_.size() + reserved_.size());
    // Create appends to both vectors, so both need the room to avoid allocating.
    labels_.reserve(labels_.size() + reserved_.size());
}

// Sizes are raised to 1 as the constructor does, so asking for 0 x 5 counts textures of 1 x 5.
std::size_t TextureRegistry::Reserved(int width, int height, TextureFormat format) const {
    return static_cast<std::size_t>(std::count_if(reserved_.begin(), reserved_.end(), [&](const auto& t) {
        return t->Width() == std::max(1, width) && t->Height() == std::max(1, height) && t->Format() == format;
    }));
}

void TextureRegistry::SetLabel(TextureId id, std::string label) {
    // The lookup also keeps the index in range; an unknown or released id is ignored.
    if (Get(id)) labels_[id] = std::move(label);
}

std::vector<TextureRegistry::Entry> TextureRegistry::List() const {
    std::vector<Entry> out;
    for (std::size_t id = 1; id < textures_.size(); ++id)
        if (const Texture* t = textures_[id].get()) out.push_back({t->Id(), t->Width(), t->Height(), labels_[id]});
    return out;
}

Texture* TextureRegistry::Get(TextureId id) const { return id < textures_.size() ? textures_[id].get() : nullptr; }

void TextureRegistry::Release(TextureId id) {
    // White and Disc keep handing out their stored ids, so those two textures stay. Releasing an
    // id twice counts once.
    if (id == 0 || id >= textures_.size() || !textures_[id] || id == white_ || id == disc_) return;
    textures_[id].reset();
    labels_[id].clear();
    ++releaseCount_;
}

std::size_t TextureRegistry::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(textures_.begin(), textures_.end(), [](const auto& t) { return t != nullptr; }));
}

std::size_t TextureRegistry::LiveBytes() const {
    std::size_t bytes = 0;
    // Worked out from size and format, because pixels_ is empty for art that was let go.
    for (const auto& t : textures_)
        if (t)
            bytes += static_cast<std::size_t>(t->Width()) * static_cast<std::size_t>(t->Height()) *
                     static_cast<std::size_t>(t->BytesPerPixel());
    return bytes;
}

void TextureRegistry::MakeRepaintable(TextureId id, std::function<void()> paint) {
    Texture* texture = Get(id);
    if (!texture || !paint) return;
    texture->painter_ = this;
    texture->frames_ = &frames_;
    texture->paint_ = std::move(paint);
    // Counts as a read, so the art gets a full idle period before it can be let go.
    texture->readAt_ = frames_;
}

void TextureRegistry::EndFrame() { ++frames_; }

std::size_t TextureRegistry::LetGoIfIdle(TextureId id, std::uint64_t idleFrames, std::size_t minBytes) {
    Texture* texture = Get(id);
    // With idleFrames 3 and a last read in frame 10, the pixels stay through frame 13 and may go
    // from frame 14.
    if (!texture || texture->letGo_ || !texture->paint_ || texture->pixels_.size() < minBytes ||
        frames_ - texture->readAt_ <= idleFrames)
        return 0;
    const std::size_t bytes = texture->pixels_.size();
    texture->pixels_ = ZeroedBytes();
    texture->letGo_ = true;
    return bytes;
}

void TextureRegistry::PaintAgain(const Texture& art) {
    Texture* texture = Get(art.Id());
    const TextureFormat format = texture->format_;
    const std::uint32_t version = texture->version_;
    const std::size_t count = textures_.size();
    // Paint code may read other art that was let go, which nests this call, so the outer art is
    // put back afterwards.
    Texture* outer = std::exchange(repainting_, texture);
    texture->paint_();
    const bool painted = repainting_ == nullptr;
    repainting_ = outer;
    // Painting may have raised the version; restoring it keeps existing uploads valid.
    texture->version_ = version;
    // Success means that Create claimed the art, its final format is the same and no extra texture
    // was added.
    if (painted && texture->format_ == format && textures_.size() == count) return;
    // Painted otherwise than the first time (never, for code that paints
    // alike every time): clear, and never let go again.
    texture->paint_ = {};
    texture->format_ = format;
    texture->pixels_ = ZeroedBytes(static_cast<std::size_t>(texture->Width()) *
                                   static_cast<std::size_t>(texture->Height()) *
                                   static_cast<std::size_t>(texture->BytesPerPixel()));
}

TextureId TextureRegistry::White() {
    if (!white_) {
        white_ = Create(1, 1);
        SetLabel(white_, "white");
        Get(white_)->SetPixel(0, 0, Color::White);
    }
    return white_;
}

void TextureRegistry::ReserveWhite() {
    // Calling this again adds nothing while a 1 x 1 texture is waiting or White exists.
    if (!white_ && Reserved(1, 1) == 0) ReserveMore(1, 1);
}

TextureId TextureRegistry::Disc() {
    if (!disc_) {
        disc_ = Create(DISC_SIZE, DISC_SIZE);
        SetLabel(disc_, "disc");
        Painter painter(*Get(disc_));
        // White everywhere keeps the colour of the faded edge pixels right when
        // the texture is filtered.
        painter.Clear(Color::White.WithAlpha(0.f));
        constexpr float r = DISC_SIZE * 0.5f;
        painter.FillCircle({r, r}, r, Paint::Solid(Color::White));
        // Must come after the last stroke. With every visible pixel white, the disc shrinks from
        // 65536 bytes to 128 * 128 = 16384.
        Get(disc_)->KeepCoverageIfWhite();
    }
    return disc_;
}

}  // namespace eng
