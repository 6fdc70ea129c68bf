/*
 * Parses the locales in order and stops at the first supported language. The string comes back
 * unchanged, so its script and region remain for later parsing.
 */
#include "localization/DeviceLanguage.h"

#include <algorithm>

#include "localization/Language.h"
#include "localization/Translator.h"

std::string ChooseDeviceLocale(const std::vector<std::string>& locales) {
    const auto& supported = Translator::supportedLanguages;
    for (const std::string& locale : locales)
        if (std::find(supported.begin(), supported.end(), LanguageFromLocale(locale)) != supported.end())
            return locale;
    return locales.empty() ? std::string() : locales.front();
}
