#include "engine/backend/desktop/FontconfigFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

namespace eng {
namespace {
// The four-iterator std::equal compares lengths too, so a mere prefix does not match. The casts
// keep bytes above 127 from reaching tolower as negative values, which is undefined.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The file, face index and family of a match, or failure when it names no file.
Result<FontFile> FileOf(FcPattern* match, std::string_view why) {
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
        return Result<FontFile>::Fail(std::string(why));
    FontFile found;
    found.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.faceIndex = index;
    FcChar8* family = nullptr;
    found.family = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch
                       ? reinterpret_cast<const char*>(family)
                       : found.file;
    return found;
}
}  // namespace

Result<FontFile> FontconfigFindFont(std::string_view pattern) {
    const std::string asked(pattern);
    if (!FcInit()) return Result<FontFile>::Fail("cannot start fontconfig");
    FcPattern* parsed = FcNameParse(reinterpret_cast<const FcChar8*>(asked.c_str()));
    if (!parsed) return Result<FontFile>::Fail("not a font pattern fontconfig understands");
    FcChar8* askedFamily = nullptr;
    const bool namesFamily = FcPatternGetString(parsed, FC_FAMILY, 0, &askedFamily) == FcResultMatch;
    const std::string family = namesFamily ? reinterpret_cast<const char*>(askedFamily) : std::string();
    FcLangSet* askedLangs = nullptr;
    const bool namesLang = FcPatternGetLangSet(parsed, FC_LANG, 0, &askedLangs) == FcResultMatch;

    // Substitution adds families and defaults to the pattern it is given, so it works on a copy:
    // `parsed` keeps only what was asked, and askedLangs points into it until the language check.
    FcPattern* query = FcPatternDuplicate(parsed);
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
        // A font can list several family names, so the index runs until fontconfig has no more.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (SameName(reinterpret_cast<const char*>(name), family)) good = true;
    }
    if (good && namesLang) {
        FcLangSet* langs = nullptr;
        good = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch && FcLangSetContains(langs, askedLangs);
    }
    Result<FontFile> found = good ? FileOf(match, "not installed") : Result<FontFile>::Fail("not installed");
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(query);
    FcPatternDestroy(parsed);
    return found;
}

Result<FontFile> FontconfigFindStandIn(std::string_view coverage) {
    const std::string wantedPattern(coverage);
    if (!FcInit()) return Result<FontFile>::Fail("cannot start fontconfig");
    // Any face fontconfig has, the best for the coverage first.
    FcPattern* query = wantedPattern.empty() ? FcPatternCreate()
                                             : FcNameParse(reinterpret_cast<const FcChar8*>(wantedPattern.c_str()));
    // A pattern that does not parse becomes an empty one, so some font can still be offered.
    if (!query) query = FcPatternCreate();
    FcLangSet* askedLangs = nullptr;
    // Taken before the defaults can add a language nobody asked for, and copied because the query
    // is destroyed before the comparison.
    FcLangSet* wanted =
        FcPatternGetLangSet(query, FC_LANG, 0, &askedLangs) == FcResultMatch ? FcLangSetCopy(askedLangs) : nullptr;
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    Result<FontFile> found = FileOf(match, "no font at all is installed");
    if (found) {
        FcLangSet* langs = nullptr;
        found->covers = !wanted || (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                                    FcLangSetContains(langs, wanted));
    }
    if (match) FcPatternDestroy(match);
    if (wanted) FcLangSetDestroy(wanted);
    return found;
}

}  // namespace eng
