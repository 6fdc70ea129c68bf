#include <stdexcept>
#include <utility>

#include "engine/core/DontDestroy.h"
#include "engine/core/Engine.h"
#include "engine/render/FontFace.h"
#include "engine/render/GlyphCache.h"
#include "audio/AudioServices.h"
#include "engine/core/Installed.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/AmbientArt.h"
#include "scenes/Icons.h"
#include "scenes/LevelLook.h"
#include "scenes/MenuIcons.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ServiceIcons.h"
#include "scenes/Sounds.h"
#include "ui/GameController.h"

namespace scenes {
namespace {
// The menus' clouds and icons painted, their faces looked up and the
// title's letters drawn here, so that the main menu's first frame (the
// game's first) does none of it.
void PrepareMenuArt() {
    for (int shape = 0; shape < AmbientArt::CLOUD_SHAPES; ++shape) (void)AmbientArt::Cloud(shape);
    (void)eng::FontFace::Default().IsAvailable();
    eng::FontFace& display = LevelLook::DisplayFont();
    // The title's words at their sizes. A missing face is left to the
    // labels, which say so.
    for (const auto& [size, word] : {std::pair{190, "Vitrell"}, std::pair{120, "Blocks"}}) {
        const eng::Result<eng::GlyphCache*> glyphs = display.Open(size);
        if (!glyphs) continue;
        for (const char* c = word; *c; ++c) (void)(*glyphs)->Get(static_cast<char32_t>(*c));
    }
    for (const auto icon : {&MenuIcons::Gear, &MenuIcons::Grid, &MenuIcons::Star, &MenuIcons::Podium, &MenuIcons::Medal,
                            &MenuIcons::Globe, &MenuIcons::Shield, &MenuIcons::People, &MenuIcons::Envelope,
                            &MenuIcons::Bin, &MenuIcons::Warning, &MenuIcons::Spinner, &ServiceIcons::Back,
                            &ServiceIcons::Check, &ServiceIcons::Cross})
        (void)icon();
}
}  // namespace

void BuildStartupScene(eng::Engine& engine) {
    eng::Node* app = engine.CreateNode("GameController");
    app->AddComponent<eng::DontDestroy>();
    app->AddComponent<GameController>();

    PrepareLevelArt();
    PrepareMenuArt();

    // The audio controller reads the stored sound state once, when it is
    // created, and it is created here, before the main menu loads the record.
    // The local record is read first so that a player's choice survives a
    // restart; the main menu's own load replaces it as before.
    SaveManager<VitrellBlocksSave>::Instance().LoadFromFile();
    // The audio services belong to the app's context, which installs them
    // for its lifetime; the scene only hands them their clips.
    AudioServices* audio = eng::Installed<AudioServices>::Current();
    if (!audio) throw std::logic_error("the start-up scene needs the app's context (its audio services)");
    const Sounds& sounds = Sounds::Get(engine.work());
    audio->Start(engine, {&sounds.music, &sounds.start, &sounds.pause, &sounds.gameOver, &sounds.button});
}

}  // namespace scenes
