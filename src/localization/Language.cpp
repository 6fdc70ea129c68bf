/*
 * Maps locale strings to Language values and those values to English names. A locale is cut into
 * lower-case parts, the first part is looked up in the code table, and a Chinese result is refined
 * from the remaining parts. Both tables are compile-time constants, and no state is kept between
 * calls.
 */
#include "localization/Language.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Several codes may give one language, as nb, nn and no do for Norwegian, but no code appears
// twice, so the order of the entries does not affect the result.
struct CodeEntry {
    std::string_view code;
    Language language;
};

// ISO 639 codes (with the old codes some systems still report).
constexpr std::array kCodes{
    CodeEntry{"en", Language::English},     CodeEntry{"de", Language::German},
    CodeEntry{"fr", Language::French},      CodeEntry{"es", Language::Spanish},
    CodeEntry{"pl", Language::Polish},      CodeEntry{"it", Language::Italian},
    CodeEntry{"sv", Language::Swedish},     CodeEntry{"pt", Language::Portuguese},
    CodeEntry{"uk", Language::Ukrainian},   CodeEntry{"zh", Language::Chinese},
    CodeEntry{"ko", Language::Korean},      CodeEntry{"ru", Language::Russian},
    CodeEntry{"tr", Language::Turkish},     CodeEntry{"ja", Language::Japanese},
    CodeEntry{"nl", Language::Dutch},       CodeEntry{"af", Language::Afrikaans},
    CodeEntry{"ar", Language::Arabic},      CodeEntry{"eu", Language::Basque},
    CodeEntry{"be", Language::Belarusian},  CodeEntry{"bg", Language::Bulgarian},
    CodeEntry{"ca", Language::Catalan},     CodeEntry{"cs", Language::Czech},
    CodeEntry{"da", Language::Danish},      CodeEntry{"et", Language::Estonian},
    CodeEntry{"fo", Language::Faroese},     CodeEntry{"fi", Language::Finnish},
    CodeEntry{"el", Language::Greek},       CodeEntry{"he", Language::Hebrew},
    CodeEntry{"iw", Language::Hebrew},      CodeEntry{"hi", Language::Hindi},
    CodeEntry{"hu", Language::Hungarian},   CodeEntry{"is", Language::Icelandic},
    CodeEntry{"id", Language::Indonesian},  CodeEntry{"in", Language::Indonesian},
    CodeEntry{"lv", Language::Latvian},     CodeEntry{"lt", Language::Lithuanian},
    CodeEntry{"nb", Language::Norwegian},   CodeEntry{"nn", Language::Norwegian},
    CodeEntry{"no", Language::Norwegian},   CodeEntry{"ro", Language::Romanian},
    CodeEntry{"sr", Language::SerboCroatian}, CodeEntry{"hr", Language::SerboCroatian},
    CodeEntry{"bs", Language::SerboCroatian}, CodeEntry{"sh", Language::SerboCroatian},
    CodeEntry{"sk", Language::Slovak},      CodeEntry{"sl", Language::Slovenian},
    CodeEntry{"th", Language::Thai},        CodeEntry{"vi", Language::Vietnamese},
};

// Indexed by the enum's value, so the names must stand in the enum's order. The size is derived
// from Unknown, which must therefore stay the last enumerator; a missing name would leave an empty
// last entry without a compile error.
constexpr std::array<std::string_view, static_cast<std::size_t>(Language::Unknown) + 1> kNames{
    "English",   "German",     "French",   "Spanish",       "Polish",     "Italian",
    "Swedish",   "Portuguese", "Ukrainian", "Chinese",      "ChineseSimplified", "ChineseTraditional",
    "Korean",    "Russian",    "Turkish",  "Japanese",      "Dutch",      "Afrikaans",
    "Arabic",    "Basque",     "Belarusian", "Bulgarian",   "Catalan",    "Czech",
    "Danish",    "Estonian",   "Faroese",  "Finnish",       "Greek",      "Hebrew",
    "Hindi",     "Hungarian",  "Icelandic", "Indonesian",   "Latvian",    "Lithuanian",
    "Norwegian", "Romanian",   "SerboCroatian", "Slovak",   "Slovenian",  "Thai",
    "Vietnamese", "Unknown",
};

// Splits "zh-Hant_TW.UTF-8@mod" into lower-case parts {"zh", "hant", "tw"}.
std::vector<std::string> LocaleParts(std::string_view locale) {
    // With neither mark present, find_first_of gives npos and substr keeps the whole string.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Starting with one empty part keeps parts.front() valid for an empty locale; that part
    // matches no code and so leads to Unknown.
    std::vector<std::string> parts(1);
    for (char c : locale) {
        if (c == '_' || c == '-') {
            parts.emplace_back();
        } else {
            // Only ASCII letters are lowered, which keeps the result independent of the process
            // locale.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            parts.back() += c;
        }
    }
    return parts;
}

// Part 0 is the language code, so both searches start at 1. Script is sought in all parts before
// region: {"zh", "hans", "hk"} gives ChineseSimplified, although hk without a script means
// traditional.
Language ChineseOf(const std::vector<std::string>& parts) {
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hans") return Language::ChineseSimplified;
        if (parts[i] == "hant") return Language::ChineseTraditional;
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "cn" || parts[i] == "sg") return Language::ChineseSimplified;
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return Language::ChineseTraditional;
    }
    return Language::Chinese;
}

}  // namespace

Language LanguageFromLocale(std::string_view locale) {
    const std::vector<std::string> parts = LocaleParts(locale);
    for (const CodeEntry& entry : kCodes) {
        // The whole part has to match, so "deu" is not taken for "de".
        if (parts.front() != entry.code) continue;
        return entry.language == Language::Chinese ? ChineseOf(parts) : entry.language;
    }
    return Language::Unknown;
}

std::string_view LanguageName(Language language) {
    const auto index = static_cast<std::size_t>(language);
    // A value outside the enum also reads as "Unknown", the last entry.
    return index < kNames.size() ? kNames[index] : kNames.back();
}
