/*
 * Edits the device's settings through DeviceSettingsStore and redraws the popup from them. The
 * buttons that alter a setting change the store and then call Refresh, which rewrites captions,
 * sliders and marks and notes the store's revision; Update compares that revision each frame to
 * catch changes made elsewhere. Taking a new key spans several frames: KeyButton sets capturing_,
 * the next Update arms the capture, and later ones wait for a usable key or a cancel. The volume
 * handlers also work out the sound state that fits the new percentages and hand it to
 * AudioController.
 */
#include "ui/ControlsPopup.h"

#include "audio/AudioController.h"
#include "audio/SoundMix.h"
#include "engine/core/Engine.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/UiLayout.h"
#include "localization/Translator.h"
#include "progress/DeviceSettingsStore.h"
#include "ui/VolumeSlider.h"

namespace {
using eng::Key;
constexpr int MIN_FITTED_FONT = 22;

// The translation key of each action's name, in the order of GameAction.
constexpr std::array<const char*, kGameActionCount> kActionKeys{"KEY_LEFT_TXT", "KEY_RIGHT_TXT", "KEY_ROTATE_TXT",
                                                                "KEY_DROP_TXT", "KEY_PAUSE_TXT", "KEY_SOUND_TXT"};

// Sets the text and takes the font down a size at a time, from `largest`,
// until it fits the label's box: a translated "press a key" can be longer
// than any key's name.
void FitText(eng::Label& label, const std::string& text, int largest) {
    label.text = text;
    label.fontSize = largest;
    eng::UiFrame frame;
    // Without a frame there is no box to measure against, so the text stays at the largest size.
    if (!eng::UiLayout::FrameOf(label.node(), frame)) return;
    // From 38 the sizes tried are 38, 36 and so on down to 24. If 24 does not fit either, the loop
    // ends at 22 without measuring it, so a very long text can still overflow.
    for (; label.fontSize > MIN_FITTED_FONT; label.fontSize -= 2) {
        const eng::Vec2 size = label.PreferredSize(frame.rect.w);
        if (size.x <= frame.rect.w && size.y <= frame.rect.h) return;
    }
}

void Change(const std::function<void(DeviceSettings&)>& change) {
    // Without an installed store the change is dropped, and the Refresh that follows shows the
    // settings as they were.
    if (DeviceSettingsStore* store = DeviceSettingsStore::Instance()) store->Change(change);
}
}  // namespace

const char* ControlsPopup::ActionTextKey(GameAction action) {
    const auto i = static_cast<std::size_t>(action);
    return i < kActionKeys.size() ? kActionKeys[i] : "";
}

std::string ControlsPopup::KeysCaption(const KeyMap& map, GameAction action) {
    std::string text;
    for (Key key : map.KeysOf(action)) {
        // Unknown entries are passed over, so an action that has nothing else shows "-" and not an
        // empty caption.
        if (key == Key::Unknown) continue;
        if (!text.empty()) text += ", ";
        text += eng::KeyName(key);
    }
    return text.empty() ? "-" : text;
}

std::string ControlsPopup::PadCaption(GameAction action) {
    std::string text;
    for (eng::PadButton button : PadButtonsOf(action)) {
        if (!text.empty()) text += ", ";
        text += eng::PadButtonName(button);
    }
    return text;
}

void ControlsPopup::Start() {
    Popup::Start();
    Refresh();
}

void ControlsPopup::Show() {
    capturing_.reset();
    // The popup opens on its main page even if it was last closed on the help page.
    ShowPage(false);
    Refresh();
    ShowPopup();
}

void ControlsPopup::CloseHandler() {
    PlayButtonSound();
    capturing_.reset();
    Hide();
}

void ControlsPopup::OnHidden() {
    // Repeated here for a hide that does not come through CloseHandler, so that no capture
    // outlives the popup.
    capturing_.reset();
    Popup::OnHidden();
}

void ControlsPopup::KeyButton(GameAction action) {
    PlayButtonSound();
    // A single optional holds the waiting action, so tapping another row moves the capture there
    // and Refresh gives the first row its keys back.
    capturing_ = action;
    captureArmed_ = false;
    Refresh();
}

void ControlsPopup::KeysDefaultButton() {
    PlayButtonSound();
    // A capture left pending would put the next key pressed on top of the restored defaults.
    capturing_.reset();
    Change([](DeviceSettings& s) { s.keys = KeyMap::Defaults(); });
    Refresh();
}

void ControlsPopup::FullscreenButton() {
    PlayButtonSound();
    if (DeviceSettingsStore* store = DeviceSettingsStore::Instance()) {
        const bool on = !store->settings().fullScreen;
        store->RequestFullScreen(on);
        // The window answers within the frame; the mark shows the wish at once.
        store->NoteFullScreen(on);
    }
    Refresh();
}

void ControlsPopup::LessMotionButton() {
    PlayButtonSound();
    Change([](DeviceSettings& s) { s.lessMotion = !s.lessMotion; });
    // The listener gets the value read back after the change, so it follows the setting in force
    // and not the wish.
    if (onLessMotionChanged) onLessMotionChanged(DeviceSettingsStore::LessMotion());
    Refresh();
}

void ControlsPopup::HelpButton() {
    PlayButtonSound();
    capturing_.reset();
    const eng::Node* help = helpPage.Get();
    ShowPage(!(help && help->ActiveSelf()));
    Refresh();
}

void ControlsPopup::MusicChanged(int percent) {
    // Only the effects percentage is read from now, which this change leaves alone, so it does not
    // matter whether now shows the settings before or after it. EffectsChanged mirrors this with
    // the music percentage.
    const DeviceSettings& now = DeviceSettingsStore::Current();
    Change([percent](DeviceSettings& s) { s.musicPercent = percent; });
    if (AudioController* audio = AudioController::Instance())
        audio->SetSoundState(static_cast<int>(AfterMusicSlider(audio->CurrentState(), percent, now.effectsPercent)));
}

void ControlsPopup::EffectsChanged(int percent) {
    const DeviceSettings& now = DeviceSettingsStore::Current();
    Change([percent](DeviceSettings& s) { s.effectsPercent = percent; });
    if (AudioController* audio = AudioController::Instance())
        audio->SetSoundState(static_cast<int>(AfterEffectsSlider(audio->CurrentState(), now.musicPercent, percent)));
}

void ControlsPopup::ShowPage(bool help) {
    if (eng::Node* page = mainPage.Get()) page->SetActive(!help);
    if (eng::Node* page = helpPage.Get()) page->SetActive(help);
}

void ControlsPopup::Refresh() {
    const DeviceSettings& settings = DeviceSettingsStore::Current();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The row's index is the action's value and also the index into kActionKeys, so the enum,
        // the rows and that table have to keep one order.
        const auto action = static_cast<GameAction>(i);
        ActionRow& row = rows[i];
        if (eng::Label* text = row.keyText.Get())
            FitText(*text,
                    capturing_ == action ? Translator::TranslateKey("PRESS_KEY_TXT") : KeysCaption(settings.keys, action),
                    KEY_FONT_SIZE);
        if (eng::Label* text = row.padText.Get()) text->text = PadCaption(action);
        if (eng::Label* text = row.helpText.Get())
            text->text = Translator::TranslateKey(kActionKeys[i]) + ": " + KeysCaption(settings.keys, action) +
                         "  |  " + PadCaption(action);
    }
    if (VolumeSlider* slider = musicSlider.Get()) slider->SetValue(settings.musicPercent);
    if (VolumeSlider* slider = effectsSlider.Get()) slider->SetValue(settings.effectsPercent);
    if (eng::Image* mark = fullscreenMark.Get()) mark->sprite = settings.fullScreen ? onSprite : offSprite;
    if (eng::Image* mark = lessMotionMark.Get()) mark->sprite = settings.lessMotion ? onSprite : offSprite;
    // Noting the revision last keeps Update from refreshing again for a change that is already
    // drawn.
    if (const DeviceSettingsStore* store = DeviceSettingsStore::Instance()) shownRevision_ = store->Revision();
}

void ControlsPopup::Update() {
    // F11 changes full screen while the popup shows.
    if (const DeviceSettingsStore* store = DeviceSettingsStore::Instance();
        store && store->Revision() != shownRevision_)
        Refresh();
    if (!capturing_) return;
    if (!captureArmed_) {
        captureArmed_ = true;
        return;
    }
    const eng::Input& in = node().engine().input();
    // Tested before the key scan, so Escape and Back end the capture and cannot be assigned. A
    // click or a new touch anywhere ends it too, and the old keys stay.
    if (in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::Back) || in.GetPadDown(eng::PadButton::B) ||
        in.GetMouseButtonDown() || (in.TouchCount() > 0 && in.Touches().front().phase == eng::TouchPhase::Began)) {
        capturing_.reset();
        Refresh();
        return;
    }
    // The scan runs in the order of the enum, so of two keys pressed in one frame the lower value
    // wins. A reserved key is skipped and the capture goes on waiting.
    for (int k = static_cast<int>(Key::Unknown) + 1; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (!in.GetKeyDown(key) || KeyMap::IsReserved(key)) continue;
        const GameAction action = *capturing_;
        Change([action, key](DeviceSettings& s) { s.keys.Assign(action, key); });
        capturing_.reset();
        PlayButtonSound();
        Refresh();
        return;
    }
}
