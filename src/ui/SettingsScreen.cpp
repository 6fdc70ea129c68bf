/*
 * Handles the taps of the settings screen. Leaving goes through one flag, so a second Back starts
 * no second fade. The hidden control and Update share a tap count and the time of the last tap:
 * Update clears the count after a pause, and the tap that reaches the target erases the save and
 * leaves through BackButton.
 */
#include "ui/SettingsScreen.h"

#include "BuildSettings.h"
#include "audio/SfxPlayer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "ui/LanguagePopup.h"
#include "ui/Links.h"
#include "ui/RecordFollowers.h"
#include "ui/ScreenManager.h"
#include "ui/SceneNames.h"

SettingsScreen::SettingsScreen() : secretTaps(BuildSettings::SECRET_TAPS) {}

float SettingsScreen::SinceSceneLoad() const {
    return static_cast<float>(node().engine().clock().TimeSinceSceneLoad());
}

void SettingsScreen::BackButton() {
    SfxPlayer::PlayButton();
    if (stopped) return;
    stopped = true;
    ScreenManager::Instance().FadeTo(scenes::kMainMenuScene);
}

void SettingsScreen::LanguageButton() {
    SfxPlayer::PlayButton();
    if (LanguagePopup* popup = languagePopup.Get()) popup->Show();
}

void SettingsScreen::PrivacyButton() {
    SfxPlayer::PlayButton();
    eng::Platform::OpenUrl(Links::PrivacyPage());
}

void SettingsScreen::FacebookButton() {
    SfxPlayer::PlayButton();
    eng::Platform::OpenUrl(Links::SocialPage());
}

void SettingsScreen::MailButton() { eng::Platform::OpenUrl(Links::SupportMail()); }

std::string SettingsScreen::MyEscapeURL(std::string_view url) { return Links::MyEscapeURL(url); }

void SettingsScreen::SecretButton() {
    ++secretClickedCount;
    secretClicketAt = SinceSceneLoad();
    // Equality rather than at-least: taps past the target in the same run count on but do not
    // erase again.
    if (secretClickedCount != secretTaps) return;
    SaveManager<VitrellBlocksSave>::Instance().Erase();
    RecordFollowers::Apply();
    BackButton();
}

void SettingsScreen::Update() {
    // Strictly greater, so a tap exactly SECRET_GAP after the last still counts.
    if (SinceSceneLoad() - secretClicketAt > SECRET_GAP) secretClickedCount = 0;
}
