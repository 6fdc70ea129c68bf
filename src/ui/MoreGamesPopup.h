#pragma once
#include <string>

#include "ui/Links.h"
#include "ui/StoreLinkPopup.h"

// Offers the maker's other games; opens the developer's store page.
class MoreGamesPopup : public StoreLinkPopup<MoreGamesPopup> {
public:
    [[nodiscard]] static std::string Link() { return Links::DeveloperPage(); }
};
