/*
 * Fills the screen twice through the same Show: Start first passes an empty view, which gives the
 * waiting state, then the service's answer replaces it. Show skips labels and rows that are not
 * linked, and BackButton acts once per screen.
 */
#include "ui/LeaderboardScreen.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/render/Label.h"
#include "progress/GPGSIds.h"
#include "services/GooglePlayManager.h"
#include "ui/GameScreens.h"

namespace {
// Shown where a number is not known yet.
constexpr const char* kNone = "-";
}  // namespace

void LeaderboardScreen::Start() {
    Show({});
    // The callback holds a Ref rather than a bare pointer, so an answer that arrives after the
    // screen is gone finds null and is dropped.
    GooglePlayManager::Services().LoadLeaderboard(
        GPGSIds::leaderboard_vitrell_blocks,
        [self = eng::Ref<LeaderboardScreen>(this)](const svc::LeaderboardView& view) {
            if (LeaderboardScreen* screen = self.Get()) screen->Show(view);
        });
}

void LeaderboardScreen::Update() {
    const eng::Input& in = node().engine().input();
    if (in.GetKeyDown(eng::Key::Escape) || in.GetPadDown(eng::PadButton::B)) BackButton();
}

void LeaderboardScreen::Show(const svc::LeaderboardView& view) {
    if (eng::Label* name = playerNameText.Get()) name->text = view.playerName.empty() ? kNone : view.playerName;
    if (eng::Label* best = bestText.Get()) best->text = view.hasBest ? std::to_string(view.best) : kNone;
    // The linked rows set the limit: with 10 rows and 3 runs, indices 0 to 2 show ranks 1 to 3 and
    // the rest are hidden; runs beyond the last row are left out.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        eng::Node* root = row.root.Get();
        if (!root) continue;
        const bool shown = i < view.topRuns.size();
        root->SetActive(shown);
        if (!shown) continue;
        const svc::ScoreEntry& run = view.topRuns[i];
        if (eng::Label* rank = row.rank.Get()) rank->text = std::to_string(i + 1);
        if (eng::Label* score = row.score.Get()) score->text = std::to_string(run.score);
        if (eng::Label* date = row.date.Get()) date->text = FormatDate(run.unixTime);
    }
    if (eng::Node* empty = emptyMark.Get()) empty->SetActive(view.topRuns.empty());
}

void LeaderboardScreen::BackButton() {
    if (!interactionEnabled_) return;
    // Never set back, so a second press during the fade does nothing.
    interactionEnabled_ = false;
    GameScreens::Back(node().engine().SceneName());
}

std::string LeaderboardScreen::FormatDate(std::int64_t unixTime) {
    const std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm local{};
    if (!localtime_r(&t, &local)) return kNone;
    char text[40];
    // tm counts years from 1900 and months from 0, so 126 and 11 print as 2026-12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}
