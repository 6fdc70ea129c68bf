/*
 * Fills the award tiles twice: at the start from the catalogue with an empty answer, and again
 * when the game services reply. Each tile holds an index into AwardCatalogue, and that entry's
 * service identifier finds the matching achievement in the answer. Update turns keys and pad
 * buttons into page turns on the ScrollSnap, which reports back through OnSelectionChangeStart so
 * that the page buttons and dots follow. ShowAchievements checks a tile's index before it calls
 * ShowProgress, which reads the catalogue without a check of its own.
 */
#include "ui/AwardScreen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "localization/Translator.h"
#include "services/GooglePlayManager.h"
#include "ui/Award.h"
#include "ui/AwardCatalogue.h"
#include "ui/GameScreens.h"
#include "ui/ScrollSnap.h"

namespace {
constexpr float kLockedAlpha = 0.35f;
}

void AwardScreen::Start() {
    if (ScrollSnap* scroll = scrollController.Get()) {
        // The callback keeps a Ref and tests it on each call, so a page change that finds the
        // screen gone does nothing. The services' callback below does the same.
        scroll->onSelectionChangeStart.push_back([self = eng::Ref<AwardScreen>(this)](int page) {
            if (AwardScreen* screen = self.Get()) screen->OnSelectionChangeStart(page);
        });
        // The page already showing is applied by hand, so the buttons and dots are right before
        // the first change.
        OnSelectionChangeStart(scroll->CurrentPage());
    }
    for (const eng::Ref<Award>& ref : awards)
        if (Award* award = ref.Get()) Describe(*award);
    // With no achievements each tile shows as locked and the total as 0, which stands until an
    // answer arrives.
    ShowAchievements({});
    GooglePlayManager::Services().LoadAchievements(
        [self = eng::Ref<AwardScreen>(this)](const std::vector<svc::AchievementView>& achievements) {
            if (AwardScreen* screen = self.Get()) screen->ShowAchievements(achievements);
        });
}

void AwardScreen::Update() {
    const eng::Input& in = node().engine().input();
    using eng::Key;
    using eng::PadButton;
    // Going back is tested first and returns, so a page key pressed in the same frame is ignored.
    if (in.GetKeyDown(Key::Escape) || in.GetPadDown(PadButton::B)) {
        BackButton();
        return;
    }
    ScrollSnap* scroll = scrollController.Get();
    if (!scroll) return;
    if (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::A) || in.GetPadDown(PadButton::LeftShoulder) || in.GetPadDown(PadButton::DpadLeft))
        scroll->PreviousScreen();
    if (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::D) || in.GetPadDown(PadButton::RightShoulder) || in.GetPadDown(PadButton::DpadRight))
        scroll->NextScreen();
}

void AwardScreen::OnSelectionChangeStart(int page) {
    eng::Node* left = pageLeftBtn.Get();
    eng::Node* right = pageRightBtn.Get();
    if (left) left->SetActive(true);
    if (right) right->SetActive(true);
    const ScrollSnap* scroll = scrollController.Get();
    const int pages = scroll ? scroll->PageCount() : 1;
    // With 3 pages, page 2 gives 2 + 1 == 3 and hides the right button, page 0 hides the left one,
    // and page 1 keeps both.
    if (page + 1 == pages) {
        if (right) right->SetActive(false);
    } else if (page == 0) {
        if (left) left->SetActive(false);
    }
    for (std::size_t i = 0; i < pageDots.size(); ++i)
        if (eng::Image* dot = pageDots[i].Get()) dot->color.a = static_cast<int>(i) == page ? 1.f : kLockedAlpha;
}

void AwardScreen::BackButton() {
    // The flag goes off with the first press and is not set again here, so a second press during
    // the scene change cannot call Back twice.
    if (!interactionEnabled_) return;
    interactionEnabled_ = false;
    GameScreens::Back(node().engine().SceneName());
}

void AwardScreen::ShowAchievements(const std::vector<svc::AchievementView>& achievements) {
    const auto& catalogue = AwardCatalogue::All();
    int won = 0;
    for (const eng::Ref<Award>& ref : awards) {
        Award* award = ref.Get();
        if (!award || award->id < 0 || award->id >= AwardCatalogue::COUNT) continue;
        const std::string_view id = catalogue[static_cast<std::size_t>(award->id)].id;
        const auto found = std::find_if(achievements.begin(), achievements.end(),
                                        [id](const svc::AchievementView& a) { return a.id == id; });
        // Null stands for an award the answer does not name; ShowProgress takes it as locked with
        // no steps done.
        const svc::AchievementView* achievement = found == achievements.end() ? nullptr : &*found;
        // Wins are counted per tile, so an unlocked achievement that has no tile on the screen
        // does not add to the total.
        if (achievement && achievement->unlocked) ++won;
        ShowProgress(*award, achievement);
    }
    if (eng::Label* total = totalScoreText.Get())
        total->text = std::to_string(won) + " / " + std::to_string(AwardCatalogue::COUNT);
}

void AwardScreen::Describe(Award& award) {
    if (award.id < 0 || award.id >= AwardCatalogue::COUNT) return;
    const AwardInfo& info = AwardCatalogue::All()[static_cast<std::size_t>(award.id)];
    const bool score = info.kind == AwardInfo::Kind::Score;
    // A score award reads "1000 / HIGHSCORE: 1000". A rows award reads as
    // what to do, then how often: "ROWS: 2" (the rows of one removal, as
    // its picture shows them) over "× 50"; the count never comes first,
    // where it reads as a multiplier of nothing.
    if (eng::Label* title = award.title.Get())
        title->text = score ? std::to_string(info.score)
                            : Translator::TranslateKey("LINES_TXT") + " " + std::to_string(info.rows);
    if (eng::Label* description = award.description.Get())
        description->text = score ? Translator::TranslateKey("HIGHSCORE_TXT") + " " + std::to_string(info.score)
                                  : "\u00d7 " + std::to_string(info.times);
}

void AwardScreen::ShowProgress(Award& award, const svc::AchievementView* achievement) {
    const AwardInfo& info = AwardCatalogue::All()[static_cast<std::size_t>(award.id)];
    const bool unlocked = achievement && achievement->unlocked;
    if (eng::Node* lock = award.awardLock.Get()) lock->SetActive(!unlocked);
    if (eng::Node* mark = award.unlockedMark.Get()) mark->SetActive(unlocked);
    for (const eng::Ref<eng::Image>& ref : award.icons)
        if (eng::Image* icon = ref.Get()) icon->color.a = unlocked ? 1.f : kLockedAlpha;

    const bool incremental = info.kind == AwardInfo::Kind::Rows;
    if (eng::Node* bar = award.progressBar.Get()) bar->SetActive(incremental);
    if (eng::Label* steps = award.steps.Get()) {
        steps->node().SetActive(incremental);
        if (!incremental) return;
        // The service's step total is used when it is above zero, else the catalogue's count. For
        // an award of 50 clears, no answer gives "0 / 50" and an empty bar; 20 steps give "20 /
        // 50" and a bar scaled to 0.4; 60 steps are clamped to 50.
        const int total = achievement && achievement->totalSteps > 0 ? achievement->totalSteps : info.times;
        // An unlocked incremental award has all its steps, whatever the count says.
        const int done = unlocked ? total : std::clamp(achievement ? achievement->steps : 0, 0, total);
        steps->text = std::to_string(done) + " / " + std::to_string(total);
        if (eng::Node* fill = award.progressFill.Get())
            fill->localScale.x = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.f;
    }
}
