#pragma once
#include <string_view>

// The languages a device can report. The translator supports seventeen of
// them; any other falls back to English. Unknown stands for a language the
// device does not name, or one this list lacks.
enum class Language {
    English,
    German,
    French,
    Spanish,
    Polish,
    Italian,
    Swedish,
    Portuguese,
    Ukrainian,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Korean,
    Russian,
    Turkish,
    Japanese,
    Dutch,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Czech,
    Danish,
    Estonian,
    Faroese,
    Finnish,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Latvian,
    Lithuanian,
    Norwegian,
    Romanian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Thai,
    Vietnamese,
    Unknown,
};

// The language of a device locale as the system gives it: a language code,
// optionally followed by script, region, encoding or modifier ("de", "de_AT",
// "pt_BR", "zh-Hant-TW", "sr_RS@latin", "en_US.UTF-8"), in any letter case.
// Chinese is told apart by script, else by region: Hans, CN, SG → simplified;
// Hant, TW, HK, MO → traditional; plain "zh" → Chinese. An empty, "C" or
// "POSIX" locale, or a code not in the list, gives Unknown.
[[nodiscard]] Language LanguageFromLocale(std::string_view locale);

// The English name of the language ("German", "ChineseTraditional", ...).
[[nodiscard]] std::string_view LanguageName(Language language);
