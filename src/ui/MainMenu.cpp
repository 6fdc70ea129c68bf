#include "ui/MenuRun.h"
#include "ui/MainMenu.h"

#include "audio/SfxPlayer.h"
#include "engine/core/Engine.h"
#include "progress/GlobalModel.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "ui/MenuTweener.h"
#include "ui/MoreGamesPopup.h"
#include "ui/RateUsPopup.h"
#include "ui/RecordFollowers.h"
#include "ui/ScreenManager.h"
#include "ui/SceneNames.h"

namespace {
SaveManager<VitrellBlocksSave>& Saves() { return SaveManager<VitrellBlocksSave>::Instance(); }
}  // namespace

void MainMenu::Start() {
    // Undoes a pause left over from the level.
    node().engine().SetTimeScale(1.f);
    MenuRun& run = MenuRun::Current();
    if (run.initialized) {
        ShowMenu();
    } else {
        if (eng::Node* loading = loadingScreen.Get()) loading->SetActive(true);
        TrySignInGooglePlayGames();
        // Started after the sign-in on purpose: a sign-in that fails at once
        // has already shown the menu, and the wait then only runs out.
        waitSignIn_ = node().StartRoutine(WaitSingIn());
    }
    run.initialized = true;
}

void MainMenu::TrySignInGooglePlayGames() {
    GooglePlayManager::InitGooglePlayGames(true);
    const eng::Ref<MainMenu> self(this);
    GooglePlayManager::SignIn(
        [self] {
            if (MainMenu* menu = self.Get()) menu->OnSignInGooglePlayGames();
        },
        [self] {
            if (MainMenu* menu = self.Get()) menu->OnFailGoolePlayGames();
        });
}

eng::Routine MainMenu::WaitSingIn() {
    co_await eng::WaitSeconds{SIGN_IN_TIMEOUT};
    // The load comes first so that it can still reveal the menu.
    LoadFromFile();
    singInElapsed = true;
    waitSignIn_ = {};
}

void MainMenu::StopWaitingSignIn() {
    if (waitSignIn_) node().StopRoutine(waitSignIn_);
    waitSignIn_ = {};
}

void MainMenu::OnSignInGooglePlayGames() {
    if (!GooglePlayManager::IsSavedGamesEnabled()) {
        LoadFromFile();
        return;
    }
    const eng::Ref<MainMenu> self(this);
    Saves().LoadFromCloud(
        [self] {
            // The cloud record is the model now, whether or not the menu still
            // waits for it: what the game keeps outside the record follows.
            RecordFollowers::Apply();
            if (MainMenu* menu = self.Get()) menu->OnLoaded();
        },
        [self](svc::SavedGameStatus status) {
            if (MainMenu* menu = self.Get()) menu->OnLoadFromCloudFail(status);
        });
}

void MainMenu::OnFailGoolePlayGames() {
    StopWaitingSignIn();
    LoadFromFile();
}

void MainMenu::OnLoadFromCloudFail(svc::SavedGameStatus) { LoadFromFile(); }

void MainMenu::LoadFromFile() {
    if (isLoaded) return;
    Saves().LoadFromFile();
    RecordFollowers::Apply();
    OnLoaded();
}

void MainMenu::OnLoaded() {
    if (isLoaded || singInElapsed) return;
    isLoaded = true;
    VitrellBlocksSave& record = Saves().model;
    if (record.resendScoreOnSignIn) {
        record.resendScoreOnSignIn = false;
        // Sets the flag again when nobody is signed in.
        GlobalModel::Instance().ReportScoreToPlayGames(record.highscore);
        Saves().Save();
    }
    ShowMenu();
}

void MainMenu::ShowMenu() {
    if (eng::Node* loading = loadingScreen.Get()) loading->SetActive(false);
    shown_ = true;
    if (MenuTweener* tweener = menuTweener.Get()) tweener->Show(MENU_START_DELAY);
}

void MainMenu::PlayBtn() {
    if (!shown_ || !interactionEnabled) return;
    interactionEnabled = false;
    if (SfxPlayer* sfx = SfxPlayer::Instance()) sfx->playStartSound();
    ScreenManager::Instance().FadeTo(scenes::kLevelScene);
}

void MainMenu::SettingsBtn() {
    if (!shown_ || !interactionEnabled) return;
    interactionEnabled = false;
    SfxPlayer::PlayButton();
    ScreenManager::Instance().FadeTo(scenes::kSettingsScene);
}

void MainMenu::MoreBtn() {
    if (!shown_) return;
    SfxPlayer::PlayButton();
    if (MoreGamesPopup* popup = moreGamesPopup.Get()) popup->Show();
}

void MainMenu::RateusBtn() {
    if (!shown_) return;
    SfxPlayer::PlayButton();
    if (RateUsPopup* popup = rateUsPopup.Get()) popup->Show();
}

void MainMenu::LeaderboardsBtn() {
    if (!shown_) return;
    SfxPlayer::PlayButton();
    GooglePlayManager::ShowLeaderboardUI();
}

void MainMenu::AchievementsBtn() {
    if (!shown_) return;
    SfxPlayer::PlayButton();
    GooglePlayManager::ShowAchievementsUI();
}
