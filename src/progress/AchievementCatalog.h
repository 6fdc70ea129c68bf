#pragma once
#include <vector>

#include "services/ServicesStore.h"

// The 24 achievements as the services store keeps them: constant name,
// identifier of the build, and the steps written in the name.
[[nodiscard]] std::vector<svc::AchievementDef> AchievementCatalog();
