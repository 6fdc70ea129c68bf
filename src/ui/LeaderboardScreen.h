#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/GameServices.h"

namespace eng {
class Label;
}

// The leaderboard screen: the player's name and best score and their best
// runs with dates. On its first frame it asks the game services for the
// leaderboard and shows the answer; until then, and with no runs, the
// rows stay hidden and `emptyMark` shows. Escape (B) goes back.
class LeaderboardScreen : public eng::Behaviour<LeaderboardScreen> {
public:
    static constexpr int ROW_COUNT = 10;

    struct Row {
        eng::Ref<eng::Node> root;
        eng::Ref<eng::Label> rank;
        eng::Ref<eng::Label> score;
        eng::Ref<eng::Label> date;
    };

    eng::Ref<eng::Label> playerNameText;
    eng::Ref<eng::Label> bestText;
    std::vector<Row> rows;
    eng::Ref<eng::Node> emptyMark;

    void Show(const svc::LeaderboardView& view);
    void BackButton();
    // The local calendar date of a moment, "2026-12-24": digits read the
    // same in every language the game has.
    [[nodiscard]] static std::string FormatDate(std::int64_t unixTime);

protected:
    void Start() override;
    void Update() override;

private:
    bool interactionEnabled_ = true;
};
