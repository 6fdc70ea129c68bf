/*
 * Writes the device's settings and the present sound output into two keys of the dump. The first
 * part walks the game actions by index and fills two objects under the same action names, keys
 * from the settings and pad buttons from the action alone. The second part asks the audio system,
 * so its levels are what the mixer holds now: during a music fade they can differ from what the
 * volume percentages lead to.
 */
#include "app/dump/SettingsDump.h"

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "progress/DeviceSettingsStore.h"
#include "ui/ControlsPopup.h"

namespace app {

void AddDeviceSettings(eng::Engine& engine, nlohmann::json& dump) {
    const DeviceSettings& settings = DeviceSettingsStore::Current();
    nlohmann::json keys = nlohmann::json::object();
    nlohmann::json pad = nlohmann::json::object();
    for (std::size_t i = 0; i < kGameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        const std::string name(ActionName(action));
        nlohmann::json list = nlohmann::json::array();
        // Unknown entries are left out; an action with no other key still appears, with an empty
        // list.
        for (eng::Key key : settings.keys.KeysOf(action))
            if (key != eng::Key::Unknown) list.push_back(std::string(eng::KeyName(key)));
        keys[name] = std::move(list);
        nlohmann::json buttons = nlohmann::json::array();
        for (eng::PadButton button : PadButtonsOf(action)) buttons.push_back(std::string(eng::PadButtonName(button)));
        pad[name] = std::move(buttons);
    }
    // Stays null unless a controls popup exists and is capturing, which is tested before the
    // action is dereferenced.
    nlohmann::json capturing = nullptr;
    if (const ControlsPopup* popup = engine.FindComponent<ControlsPopup>(); popup && popup->Capturing())
        capturing = std::string(ActionName(*popup->Capturing()));
    // The lists are moved in, so they must not be read after this statement.
    dump["settings"] = {{"keys", std::move(keys)},
                        {"pad", std::move(pad)},
                        {"musicVolume", settings.musicPercent},
                        {"effectsVolume", settings.effectsPercent},
                        {"fullScreen", settings.fullScreen},
                        {"lessMotion", settings.lessMotion},
                        {"capturing", std::move(capturing)}};

    const eng::AudioSystem& audio = engine.audio();
    float music = 0.f, effects = 0.f;
    audio.mixer().GetFloat(eng::AudioSystem::MUSIC_GROUP, music);
    audio.mixer().GetFloat(eng::AudioSystem::EFFECTS_GROUP, effects);
    std::vector<eng::AudioSystem::VoiceActivity> playing;
    audio.ListVoices(playing);
    nlohmann::json voices = nlohmann::json::array();
    for (const auto& v : playing)
        voices.push_back(
            {{"clip", std::string(v.clip)}, {"group", std::string(v.group)}, {"gain", v.gain}, {"loop", v.loop}});
    dump["audio"] = {{"musicVol", music}, {"effectsVol", effects}, {"voices", std::move(voices)}};
}

}  // namespace app
