#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/GameServices.h"

class MenuTweener;
class MoreGamesPopup;
class RateUsPopup;

// The main menu. On its first visit in a run it signs in to the game
// services behind a loading screen, loads the save record (from the cloud
// when signed in, else from the file, from the file at the latest after
// SIGN_IN_TIMEOUT seconds) and then slides the menu in; later visits show it
// at once. Play and Settings lock the menu, so a second tap during the fade
// does nothing. Before the menu shows, no button does anything: the record is
// not loaded yet, and Return must not start a round behind the loading
// screen.
//
// Every services answer finds the menu through a typed link: an answer that
// arrives after the player has left the menu finds none and changes nothing
// here.
class MainMenu : public eng::Behaviour<MainMenu> {
public:
    static constexpr float SIGN_IN_TIMEOUT = 12.f;
    static constexpr float MENU_START_DELAY = 0.2f;

    eng::Ref<eng::Node> loadingScreen;
    eng::Ref<RateUsPopup> rateUsPopup;
    eng::Ref<MoreGamesPopup> moreGamesPopup;
    eng::Ref<MenuTweener> menuTweener;  // the scene puts it on the menu's own object
    bool interactionEnabled = true;
    bool isLoaded = false;
    // The sign-in wait has run out; a later load result is ignored.
    bool singInElapsed = false;

    void PlayBtn();
    void SettingsBtn();
    void MoreBtn();
    void RateusBtn();
    void LeaderboardsBtn();
    void AchievementsBtn();
    void SetInteractionEnabled(bool enabled) { interactionEnabled = enabled; }
    // Stops the sign-in wait without loading anything.
    void StopWaitingSignIn();
    // The menu has slid in, or is sliding in.
    [[nodiscard]] bool IsShown() const { return shown_; }

protected:
    void Awake() override { interactionEnabled = true; }
    void Start() override;

private:
    void TrySignInGooglePlayGames();
    eng::Routine WaitSingIn();
    void OnSignInGooglePlayGames();
    void OnFailGoolePlayGames();
    void OnLoadFromCloudFail(svc::SavedGameStatus status);
    void LoadFromFile();
    void OnLoaded();
    void ShowMenu();

    eng::RoutineHandle waitSignIn_;
    bool shown_ = false;
};
