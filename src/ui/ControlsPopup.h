#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "progress/KeyMap.h"
#include "ui/Popup.h"

namespace eng {
class Button;
class Image;
class Label;
}  // namespace eng
class VolumeSlider;

// The device's controls: a key button per action (tap it, then press the new
// key; Escape, Back or the controller's B keep the old one), the controller's
// buttons beside each, the music and effects sliders, full screen, less
// motion, the default keys and a help page that shows the gestures and the
// keys as they are mapped now. Every change is the device's own and is
// written to its settings file at once; none reaches the save record.
class ControlsPopup : public PopupBehaviour<ControlsPopup> {
public:
    // The key buttons' captions start at this size and shrink to fit.
    static constexpr int KEY_FONT_SIZE = 38;

    struct ActionRow {
        eng::Ref<eng::Button> keyButton;  // buttonKey<Action>
        eng::Ref<eng::Label> keyText;     // its caption: the keys, or "press a key"
        eng::Ref<eng::Label> padText;     // the controller's buttons
        eng::Ref<eng::Label> helpText;    // the help page's line for the action
    };
    std::array<ActionRow, kGameActionCount> rows;
    eng::Ref<VolumeSlider> musicSlider;
    eng::Ref<VolumeSlider> effectsSlider;
    // The toggles show a tick when on and a cross when off.
    eng::Ref<eng::Image> fullscreenMark;
    eng::Ref<eng::Image> lessMotionMark;
    eng::Sprite onSprite;
    eng::Sprite offSprite;
    eng::Ref<eng::Node> mainPage;
    eng::Ref<eng::Node> helpPage;
    // Told when less motion changes, so the screen beneath can follow.
    std::function<void(bool)> onLessMotionChanged;

    void Show();
    void CloseHandler();
    void KeyButton(GameAction action);
    void KeysDefaultButton();
    void FullscreenButton();
    void LessMotionButton();
    // Opens the help page; on the help page, goes back.
    void HelpButton();
    void MusicChanged(int percent);
    void EffectsChanged(int percent);

    // The action waiting for its new key, if any.
    [[nodiscard]] std::optional<GameAction> Capturing() const { return capturing_; }
    // Writes every caption from the settings in force.
    void Refresh();
    // "Up, W" for the keys; "A, X, D-pad Up" for the controller.
    [[nodiscard]] static std::string KeysCaption(const KeyMap& map, GameAction action);
    [[nodiscard]] static std::string PadCaption(GameAction action);
    // The translation key of the action's name ("KEY_ROTATE_TXT").
    [[nodiscard]] static const char* ActionTextKey(GameAction action);

protected:
    void Start() override;
    void Update() override;
    void OnHidden() override;

private:
    void ShowPage(bool help);

    std::optional<GameAction> capturing_;
    // A capture starts on the frame after its tap or key, so the key that
    // started it is not taken as the new one.
    bool captureArmed_ = false;
    std::uint64_t shownRevision_ = 0;
};
