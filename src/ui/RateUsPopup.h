#pragma once
#include <string>

#include "ui/Links.h"
#include "ui/StoreLinkPopup.h"

// Asks the player to rate the app; opens the app's store page.
class RateUsPopup : public StoreLinkPopup<RateUsPopup> {
public:
    [[nodiscard]] static std::string Link() { return Links::AppStorePage(); }
};
