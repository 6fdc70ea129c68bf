/*
 * Builds and tears down the two sound objects and holds them by links that can become empty on
 * their own. Start fills whichever link is empty, wiring sources, mixer groups and clips, and the
 * accessors return null when there is nothing to hand out.
 */
#include "audio/AudioServices.h"

#include "audio/AudioController.h"
#include "audio/SfxPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DontDestroy.h"
#include "engine/core/Engine.h"

void AudioServices::Start(eng::Engine& engine, const Clips& clips) {
    // The two objects are checked separately, so if only one is gone, only that one is made again.
    if (!effects_) {
        eng::Node* sfx = engine.CreateNode("SfxPlayer");
        sfx->AddComponent<eng::DontDestroy>();
        auto* source = sfx->AddComponent<eng::AudioSource>();
        source->outputGroup = AudioController::EFFECTS_VOLUME;
        auto* player = sfx->AddComponent<SfxPlayer>();
        player->startSound = clips.start;
        player->pauseSound = clips.pause;
        player->gameOverSound = clips.gameOver;
        player->buttonSound = clips.button;
        effects_ = player;
    }
    if (!controller_) {
        eng::Node* audio = engine.CreateNode("AudioController");
        audio->AddComponent<eng::DontDestroy>();
        // The source is added before the controller because the controller's Awake looks for it on
        // this node.
        auto* music = audio->AddComponent<eng::AudioSource>();
        music->outputGroup = AudioController::MUSIC_VOLUME;
        music->loop = true;
        auto* controller = audio->AddComponent<AudioController>();
        controller->masterMixer = &engine.audio().mixer();
        controller->menuMusic = clips.music;
        controller_ = controller;
    }
}

void AudioServices::Shutdown() {
    // The links may already be empty, as when the destructor calls this after an explicit
    // Shutdown, so each is tested first.
    if (AudioController* controller = controller_.Get()) controller->node().Destroy();
    if (SfxPlayer* player = effects_.Get()) player->node().Destroy();
    controller_.Reset();
    effects_.Reset();
}

AudioController* AudioServices::controller() const { return controller_.Get(); }
SfxPlayer* AudioServices::effects() const { return effects_.Get(); }
