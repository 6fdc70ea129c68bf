#pragma once
#include <string>
#include <vector>

// The device locale the game goes by: the first of the user's locales (most
// wanted first) whose language the translator has; the first one when it has
// none of them (the translator then speaks English); empty for an empty list.
[[nodiscard]] std::string ChooseDeviceLocale(const std::vector<std::string>& locales);
