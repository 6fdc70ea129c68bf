/*
 * Builds the award list at compile time from the ACHIEVEMENTS table, in table order, and looks up
 * positions in it by id.
 */
#include "ui/AwardCatalogue.h"

#include "progress/Achievements.h"

namespace {
constexpr std::array<AwardInfo, AwardCatalogue::COUNT> FromTable() {
    std::array<AwardInfo, AwardCatalogue::COUNT> all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Achievement& a = ACHIEVEMENTS[i];
        // A score above zero decides the kind, even if rows is set too.
        all[i] = {a.score > 0 ? AwardInfo::Kind::Score : AwardInfo::Kind::Rows, a.name, a.id, a.score, a.rows, a.times};
    }
    return all;
}
}  // namespace

const std::array<AwardInfo, AwardCatalogue::COUNT>& AwardCatalogue::All() {
    static constexpr std::array<AwardInfo, COUNT> all = FromTable();
    return all;
}

int AwardCatalogue::IndexOf(std::string_view id) {
    const auto& all = All();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (id == all[i].id) return static_cast<int>(i);
    // No match gives -1, so check before indexing.
    return -1;
}
