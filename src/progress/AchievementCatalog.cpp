/*
 * Copies the compile-time achievement table, in its order, into definitions for the services
 * store, deriving steps from names.
 */
#include "progress/AchievementCatalog.h"

#include <string>

#include "progress/Achievements.h"

std::vector<svc::AchievementDef> AchievementCatalog() {
    std::vector<svc::AchievementDef> all;
    all.reserve(std::size(ACHIEVEMENTS));
    for (const Achievement& a : ACHIEVEMENTS) all.push_back({std::string(a.name), a.id, svc::StepsFromName(a.name)});
    return all;
}
