#pragma once
#include <string>
#include <string_view>

// The links the menus open. Each is made only of build settings and fixed
// text, never of anything read from a file or the network.
class Links {
public:
    static constexpr std::string_view MAIL_SUBJECT = "Mail from Dunwhistle";

    // The app's page in the store: /store/apps/details?id=<package id>.
    [[nodiscard]] static std::string AppStorePage();
    // The developer's page in the store: /store/apps/dev?id=<developer id>.
    [[nodiscard]] static std::string DeveloperPage();
    [[nodiscard]] static std::string PrivacyPage();
    [[nodiscard]] static std::string SocialPage();
    // mailto: the support address, with the fixed subject.
    [[nodiscard]] static std::string SupportMail();

    // Form escaping, then every "+" (a space) as "%20", which mail clients
    // read as a space where they might show a "+". A "+" of the input is
    // already "%2B" by then and stays so.
    [[nodiscard]] static std::string MyEscapeURL(std::string_view url);
};
