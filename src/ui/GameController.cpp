#include "ui/GameController.h"

#include "engine/Engine.h"
#include "progress/GoogleAds.h"
#include "progress/ProgressPump.h"

GameController* GameController::instance = nullptr;

void GameController::Awake() {
    if (instance && instance != this) {
        node().Destroy();
        return;
    }
    instance = this;
    isOwner_ = true;
    node().engine().KeepAcrossLoads(node());
    GoogleAds::Instance().Initialize();
}

void GameController::Start() {
    if (isOwner_) node().engine().LoadScene("MainMenu");
}

void GameController::Update() {
    if (isOwner_) PollProgress();
}

void GameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}
