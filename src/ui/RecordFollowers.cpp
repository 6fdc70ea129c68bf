/*
 * Reads the record at the moment of the call, so it must run after the record is replaced. Each
 * follower is changed only when its value differs, and one that has no instance is skipped.
 */
#include "ui/RecordFollowers.h"

#include "audio/AudioController.h"
#include "localization/Translator.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

void RecordFollowers::Apply() {
    const VitrellBlocksSave& record = SaveManager<VitrellBlocksSave>::Instance().model;
    if (AudioController* audio = AudioController::Instance();
        audio && audio->CurrentState() != static_cast<SoundState>(record.soundState))
        audio->SetSoundState(record.soundState);
    if (Translator* translator = Translator::Instance()) {
        const Language language = translator->LoadLanguage();
        if (language != translator->currentLanguage) translator->ChangeLocalization(language);
    }
}
