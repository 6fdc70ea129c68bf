/*
 * Joins build settings into link strings; only the ids and the mail subject are escaped, the other
 * parts go in as they stand.
 */
#include "ui/Links.h"

#include "BuildSettings.h"
#include "engine/platform/Platform.h"

namespace {
std::string StoreLink(std::string_view path, std::string_view id) {
    return std::string(BuildSettings::STORE_HOST) + std::string(path) + "?id=" + eng::Platform::EscapeUrl(id);
}
}  // namespace

std::string Links::AppStorePage() { return StoreLink("/store/apps/details", BuildSettings::PACKAGE_ID); }
std::string Links::DeveloperPage() { return StoreLink("/store/apps/dev", BuildSettings::DEVELOPER_ID); }
std::string Links::PrivacyPage() { return BuildSettings::PRIVACY_URL; }
std::string Links::SocialPage() { return BuildSettings::SOCIAL_URL; }

std::string Links::SupportMail() {
    // The subject "Mail from Dunwhistle" comes out as "Mail%20from%20Dunwhistle".
    return std::string("mailto:") + BuildSettings::SUPPORT_MAIL + "?subject=" + MyEscapeURL(MAIL_SUBJECT);
}

std::string Links::MyEscapeURL(std::string_view url) {
    std::string escaped = eng::Platform::EscapeUrl(url);
    std::string out;
    // Room for the worst case, every character a "+" that grows to three, so the loop never
    // reallocates.
    out.reserve(escaped.size() * 3);
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}
