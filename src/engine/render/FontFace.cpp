#include "engine/render/FontFace.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/render/GlyphCache.h"
#include "engine/render/Utf8.h"

namespace eng {
namespace {
constexpr int kProbeSize = 32;  // any size answers "is there a glyph"

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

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

FontFace::FontFace(std::string pattern, std::string package) : pattern_(std::move(pattern)), package_(std::move(package)) {}

FontFace& FontFace::Get(std::string_view pattern, std::string_view debianPackage) {
    static std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces;
    auto it = faces.find(pattern);
    if (it == faces.end()) {
        std::string package(debianPackage);
        if (package.empty()) package = GuessPackage(pattern);
        it = faces.emplace(std::string(pattern), std::unique_ptr<FontFace>(new FontFace(std::string(pattern), package)))
                 .first;
    } else if (it->second->package_.empty() && !debianPackage.empty()) {
        it->second->package_ = std::string(debianPackage);
    }
    return *it->second;
}

FontFace& FontFace::Default() { return Get("Noto Sans", "fonts-noto-core"); }

Status FontFace::Resolve() {
    const std::string install = package_.empty()
                                    ? "install a Debian font package that provides it"
                                    : "install the Debian package " + package_ + " (apt-get install " + package_ + ")";
    if (!FcInit()) return Fail("cannot start fontconfig to find the font \"" + pattern_ + "\"");
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_.c_str()));
    if (!asked) return Fail("\"" + pattern_ + "\" is not a font pattern fontconfig understands");
    FcChar8* askedFamily = nullptr;
    const bool namesFamily = FcPatternGetString(asked, FC_FAMILY, 0, &askedFamily) == FcResultMatch;
    const std::string family = namesFamily ? reinterpret_cast<const char*>(askedFamily) : std::string();
    FcLangSet* askedLangs = nullptr;
    const bool namesLang = FcPatternGetLangSet(asked, FC_LANG, 0, &askedLangs) == FcResultMatch;

    FcPattern* query = FcPatternDuplicate(asked);
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    // fontconfig always offers some font; only one of the asked family (or
    // one covering the asked language) is the font we want.
    bool good = match != nullptr;
    if (good && namesFamily) {
        good = false;
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (SameName(reinterpret_cast<const char*>(name), family)) good = true;
    }
    if (good && namesLang) {
        FcLangSet* langs = nullptr;
        good = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
               FcLangSetContains(langs, askedLangs);
    }
    FcChar8* file = nullptr;
    Status status = Ok();
    if (good && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        file_ = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) faceIndex_ = index;
    } else {
        status = Fail("the font \"" + pattern_ + "\" is not installed: " + install);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(query);
    FcPatternDestroy(asked);
    return status;
}

const Status& FontFace::Find() {
    if (!found_) found_ = Resolve();
    return *found_;
}

const std::string& FontFace::File() {
    if (const Status& found = Find(); !found) throw FontError(found.error());
    return file_;
}

int FontFace::FaceIndex() {
    (void)Find();
    return faceIndex_;
}

Result<GlyphCache*> FontFace::Open(int pixelSize) {
    for (const auto& [size, cache] : sizes_)
        if (size == pixelSize) return cache;
    if (const Status& found = Find(); !found) return Result<GlyphCache*>::Fail(found.error());
    Result<GlyphCache*> cache = GlyphCache::Open(file_, faceIndex_, pixelSize);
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
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        width += glyphs.Kerning(previous, cp) + glyphs.Get(cp).advance;
        previous = cp;
    }
    return width;
}

}  // namespace eng
