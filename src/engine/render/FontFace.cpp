#include "engine/render/FontFace.h"

#ifndef VB_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Utf8.h"

namespace eng {
namespace {
constexpr int kProbeSize = 32;  // any size answers "is there a glyph"

[[maybe_unused]] bool SameName(std::string_view a, std::string_view b) {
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

FontFace::Locator& InstalledLocator() {
    static FontFace::Locator locator;
    return locator;
}
}  // namespace

void FontFace::SetLocator(Locator locator) { InstalledLocator() = std::move(locator); }

Status FontFace::Locate(std::string_view pattern, std::string_view coverage) {
    Result<FontFile> found = InstalledLocator()(pattern, coverage);
    if (!found) return Status::Fail(found.error());
    file_ = found->file;
    faceIndex_ = found->faceIndex;
    return Ok();
}

FontFace::FontFace(std::string pattern, std::string package, std::string coverage)
    : pattern_(std::move(pattern)), package_(std::move(package)), coverage_(std::move(coverage)) {}

FontFace& FontFace::Get(std::string_view pattern, std::string_view debianPackage, std::string_view coverage) {
    static std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces;
    auto it = faces.find(pattern);
    if (it == faces.end()) {
        std::string package(debianPackage);
        if (package.empty()) package = GuessPackage(pattern);
        it = faces
                 .emplace(std::string(pattern), std::unique_ptr<FontFace>(new FontFace(std::string(pattern), package,
                                                                                      std::string(coverage))))
                 .first;
    } else {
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
    if (InstalledLocator()) return Locate(pattern_, {});
#ifdef VB_NO_FONTCONFIG
    return Fail("no font locator is installed to find \"" + pattern_ + "\"; " + install);
#else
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
#endif
}

Status FontFace::ResolveStandIn() {
    if (InstalledLocator()) {
        if (const Status standIn = Locate({}, coverage_); !standIn) return standIn;
        Log::Warning(found_->error() + "; drawing with " + file_ + " instead");
        return Ok();
    }
#ifdef VB_NO_FONTCONFIG
    return Fail("no font locator is installed, so \"" + pattern_ + "\" has no stand-in");
#else
    // Any face fontconfig has, the best for the coverage first.
    FcPattern* query = coverage_.empty() ? FcPatternCreate()
                                         : FcNameParse(reinterpret_cast<const FcChar8*>(coverage_.c_str()));
    if (!query) query = FcPatternCreate();
    FcLangSet* askedLangs = nullptr;
    FcLangSet* wanted =
        FcPatternGetLangSet(query, FC_LANG, 0, &askedLangs) == FcResultMatch ? FcLangSetCopy(askedLangs) : nullptr;
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        if (match) FcPatternDestroy(match);
        if (wanted) FcLangSetDestroy(wanted);
        return Fail("no font at all is installed, so \"" + pattern_ +
                    "\" has no stand-in: install the Debian package fonts-noto-core (apt-get install fonts-noto-core)");
    }
    file_ = reinterpret_cast<const char*>(file);
    int index = 0;
    faceIndex_ = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
    FcChar8* family = nullptr;
    const std::string name = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch
                                 ? reinterpret_cast<const char*>(family)
                                 : file_;
    FcLangSet* langs = nullptr;
    const bool covers = !wanted || (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                                    FcLangSetContains(langs, wanted));
    FcPatternDestroy(match);
    if (wanted) FcLangSetDestroy(wanted);
    Log::Warning(found_->error() + "; drawing with \"" + name + "\" instead" +
              (covers ? "" : ", which lacks some of its letters"));
    return Ok();
#endif
}

const Status& FontFace::Find() {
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

int FontFace::FaceIndex() {
    (void)FindUsable();
    return faceIndex_;
}

Result<GlyphCache*> FontFace::Open(int pixelSize) {
    for (const auto& [size, cache] : sizes_)
        if (size == pixelSize) return cache;
    if (const Status& usable = FindUsable(); !usable) return Result<GlyphCache*>::Fail(usable.error());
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
