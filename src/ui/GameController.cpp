/*
 * Starts advertising, loads the menu and polls progress only on the kept copy: each engine
 * callback asks IsKept first, so a duplicate about to go does none of these twice.
 */
#include "ui/GameController.h"

#include "engine/core/DontDestroy.h"
#include "engine/core/Engine.h"
#include "localization/Translator.h"
#include "services/GoogleAds.h"
#include "progress/ProgressPump.h"
#include "ui/SceneNames.h"

bool GameController::IsKept() const {
    const auto* keep = node().GetComponent<eng::DontDestroy>();
    // An object without DontDestroy counts as not kept.
    return keep && keep->IsKept();
}

void GameController::Awake() {
    if (IsKept()) GoogleAds::Instance().Initialize();
}

void GameController::Start() {
    if (!IsKept()) return;
    if (Translator* translator = Translator::Instance()) translator->LoadStoredLanguage();
    node().engine().LoadScene(scenes::kMainMenuScene);
}

void GameController::Update() {
    if (IsKept()) PollProgress();
}
