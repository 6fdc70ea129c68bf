#include "engine/render/FontFace.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformHost.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Utf8.h"

namespace eng {
namespace {
constexpr int kProbeSize = 32;  // any size answers "is there a glyph"

// Matches parts of the name without regard to case, the narrower ones first: "Noto Sans CJK KR"
// also contains "Noto", so testing that earlier would name fonts-noto-core instead of
// fonts-noto-cjk. A pattern such as ":lang=ja" matches nothing and gives an empty name, for which
// Resolve words its advice generally.
std::string GuessPackage(std::string_view family) {
    auto has = [family](std::string_view part) {
        return std::search(family.begin(), family.end(), part.begin(), part.end(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               }) != family.end();
    };
    if (has("CJK")) return "fonts-noto-cjk";
    if (has("Noto Color Emoji")) return "fonts-noto-color-emoji";
    if (has("Noto")) return "fonts-noto-core";
    if (has("DejaVu")) return "fonts-dejavu-core";
    return {};
}
}  // namespace

FontFace::FontFace(std::string pattern, std::string package, std::string coverage)
    : pattern_(std::move(pattern)), package_(std::move(package)), coverage_(std::move(coverage)) {}

namespace {
// The faces asked for in the current engine; labels point at them and die first.
struct AskedFaces {
    // Each face is held by pointer so its address stays put as the map grows; std::less<> lets
    // find take a string_view without building a string.
    std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces;
};
}  // namespace

FontFace& FontFace::Get(std::string_view pattern, std::string_view debianPackage, std::string_view coverage) {
    auto& faces = Engine::Current().Kept<AskedFaces>().faces;
    auto it = faces.find(pattern);
    if (it == faces.end()) {
        std::string package(debianPackage);
        if (package.empty()) package = GuessPackage(pattern);
        it = faces
                 .emplace(std::string(pattern), std::unique_ptr<FontFace>(new FontFace(std::string(pattern), package,
                                                                                      std::string(coverage))))
                 .first;
    } else {
        // A later call only fills in what is still blank; the first non-empty package or coverage
        // stays.
        if (it->second->package_.empty() && !debianPackage.empty()) it->second->package_ = std::string(debianPackage);
        if (it->second->coverage_.empty() && !coverage.empty()) it->second->coverage_ = std::string(coverage);
    }
    return *it->second;
}

FontFace& FontFace::Default() { return Get("Noto Sans", "fonts-noto-core"); }

Status FontFace::Resolve() {
    const std::string install = package_.empty()
                                    ? "install a Debian font package that provides it"
                                    : "install the Debian package " + package_ + " (apt-get install " + package_ + ")";
    PlatformHost* host = Platform::Host();
    if (!host) return Fail("no platform to find the font \"" + pattern_ + "\" with");
    Result<FontFile> found = host->FindFont(pattern_);
    if (!found) return Fail("the font \"" + pattern_ + "\" is not installed: " + install);
    file_ = found->file;
    faceIndex_ = found->faceIndex;
    return Ok();
}

// Runs only after Find has failed: the warning below reads the error kept in found_.
Status FontFace::ResolveStandIn() {
    PlatformHost* host = Platform::Host();
    Result<FontFile> standIn = host ? host->FindStandInFont(coverage_) : Result<FontFile>::Fail("no platform");
    if (!standIn)
        return Fail("no font at all is installed, so \"" + pattern_ +
                    "\" has no stand-in: install the Debian package fonts-noto-core (apt-get install fonts-noto-core)");
    file_ = standIn->file;
    faceIndex_ = standIn->faceIndex;
    Log::Warning(found_->error() + "; drawing with \"" + standIn->family + "\" instead" +
                 (standIn->covers ? "" : ", which lacks some of its letters"));
    return Ok();
}

const Status& FontFace::Find() {
    // A failure is kept as well, so a missing font is searched for once, not on every call.
    if (!found_) found_ = Resolve();
    return *found_;
}

const Status& FontFace::FindUsable() {
    if (!usable_) usable_ = Find() ? Ok() : ResolveStandIn();
    return *usable_;
}

const std::string& FontFace::File() {
    if (const Status& usable = FindUsable(); !usable) throw FontError(usable.error());
    return file_;
}

// Stays 0 when no face is usable, where File throws.
int FontFace::FaceIndex() {
    (void)FindUsable();
    return faceIndex_;
}

Result<GlyphCache*> FontFace::Open(int pixelSize) {
    for (const auto& [size, cache] : sizes_)
        if (size == pixelSize) return cache;
    if (const Status& usable = FindUsable(); !usable) return Result<GlyphCache*>::Fail(usable.error());
    Result<GlyphCache*> cache = GlyphCache::Open(file_, faceIndex_, pixelSize);
    // Only a successful open is remembered; a size that failed is tried again on the next call.
    if (cache) sizes_.emplace_back(pixelSize, *cache);
    return cache;
}

GlyphCache& FontFace::AtSize(int pixelSize) {
    Result<GlyphCache*> cache = Open(pixelSize);
    if (!cache) throw FontError(cache.error());
    return **cache;
}

bool FontFace::HasGlyph(char32_t codePoint) { return AtSize(kProbeSize).HasGlyph(codePoint); }

float FontFace::Advance(char32_t codePoint, int pixelSize) { return AtSize(pixelSize).Get(codePoint).advance; }

float FontFace::MeasureWidth(std::string_view utf8, int pixelSize) {
    GlyphCache& glyphs = AtSize(pixelSize);
    float width = 0.f;
    char32_t previous = 0;
    // NextCodePoint moves i past the bytes it reads, so the loop has no step of its own. With
    // advances 10 and 12 and a kerning of -1 between them, the width is 21, given no kerning
    // before the first; empty text gives 0.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        width += glyphs.Kerning(previous, cp) + glyphs.Get(cp).advance;
        previous = cp;
    }
    return width;
}

}  // namespace eng
