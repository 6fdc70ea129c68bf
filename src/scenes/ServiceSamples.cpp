/*
 * Sets up the developer scenes: the awards and leaderboard screens over a fake provider with fixed
 * answers, and the advert over a level. For the two service screens UseSampleServices installs the
 * provider and adds a pump node, then the ordinary builder runs unchanged. The advert scene needs
 * no provider.
 */
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/GooglePlayManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "services/FakeGameServices.h"
#include "ui/AwardCatalogue.h"
#include "ui/GameController.h"
#include "ui/GameScreens.h"

namespace scenes {
namespace {
// 2026-12-24 10:00 UTC, and a day.
constexpr std::int64_t kSampleNow = 1798106400;
constexpr std::int64_t kDay = 86400;

svc::FakeGameServices& SampleServices() {
    // Made on the first call and kept for the rest of the run, so the manager's pointer to it
    // stays valid across scenes.
    static svc::FakeGameServices* services = [] {
        auto* s = new svc::FakeGameServices();
        s->authenticated = true;
        s->leaderboardAnswer.playerName = "Mira";
        s->leaderboardAnswer.hasBest = true;
        s->leaderboardAnswer.best = 12840;
        const std::int64_t scores[] = {12840, 11020, 9650, 8300, 7710, 5120, 4480, 3900, 2150, 1300};
        // Run i lies i * 3 + i % 2 days back: 0, 4, 6, 10 and so on up to 28 for the last.
        for (int i = 0; i < 10; ++i)
            s->leaderboardAnswer.topRuns.push_back({scores[i], kSampleNow - kDay * (i * 3 + i % 2)});
        // Three score tiers won, some clears under way.
        const int steps[] = {0, 0, 0, 0, 0, 0, 50, 73, 73, 73, 73, 73, 10, 22, 22, 22, 22, 22, 7, 7, 7, 7, 7, 7};
        // The steps table is read by catalogue index, so it needs an entry for each award; it
        // holds 24.
        for (int i = 0; i < AwardCatalogue::COUNT; ++i) {
            const AwardInfo& info = AwardCatalogue::All()[static_cast<std::size_t>(i)];
            svc::AchievementView view;
            view.id = info.id;
            view.totalSteps = info.times;
            view.steps = steps[i];
            // Score awards are won by position, the first three of the catalogue; the others once
            // their steps reach the required times, so 50 steps win an award that asks for 50.
            view.unlocked = info.kind == AwardInfo::Kind::Score ? i < 3 : steps[i] >= info.times;
            s->achievementsAnswer.push_back(view);
        }
        return s;
    }();
    return *services;
}

// Hands the sample provider's answers over when no application object does.
class SamplePump : public eng::Behaviour<SamplePump> {
protected:
    void Update() override {
        // Looked up at each update, so the pump stops polling once a GameController exists.
        if (!node().engine().FindComponent<GameController>()) GooglePlayManager::Poll();
    }
};

void UseSampleServices(eng::Engine& engine) {
    // Compared by address, so a second sample scene does not install the same provider again.
    if (&GooglePlayManager::Services() != &SampleServices()) GooglePlayManager::SetServices(&SampleServices());
    engine.CreateNode("SamplePump")->AddComponent<SamplePump>();
}
}  // namespace

void BuildSampleAwardsScene(eng::Engine& engine) {
    // The provider goes in first, so it is in place when the screen's components are created.
    UseSampleServices(engine);
    BuildAwardsScene(engine);
}

void BuildSampleLeaderboardScene(eng::Engine& engine) {
    UseSampleServices(engine);
    BuildLeaderboardScene(engine);
}

void BuildSampleAdvertScene(eng::Engine& engine) {
    BuildLevelScene(engine);
    GameScreens().ShowInterstitial([] { eng::Log::Info("AdvertSample: closed"); });
}

}  // namespace scenes
