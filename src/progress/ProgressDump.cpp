/*
 * Builds two JSON objects from the live state at the moment of the call: the save record, and what
 * the game has sent to the game services and adverts. Parts that may be absent start as null and
 * are filled in only when they exist, so the top-level keys are the same in every dump. Both
 * functions need an installed save manager, since its Instance throws without one.
 */
#include "progress/ProgressDump.h"

#include "services/GoogleAds.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

nlohmann::json DumpSave() {
    const VitrellBlocksSave& r = SaveManager<VitrellBlocksSave>::Instance().model;
    // Null stands for no well at all; a well without rows would give an empty array instead.
    nlohmann::json well = nullptr;
    if (r.gameField) {
        well = nlohmann::json::array();
        // One inner array per row: a well of 2 rows and 3 columns becomes two arrays of three
        // cells.
        for (int row = 0; row < r.gameField->Rows(); ++row) {
            nlohmann::json cells = nlohmann::json::array();
            for (int col = 0; col < r.gameField->Cols(); ++col) cells.push_back((*r.gameField)(row, col));
            well.push_back(std::move(cells));
        }
    }
    // A braced list made up only of pairs that begin with a string becomes a JSON object, not an
    // array; an entry of another shape would change that.
    return {
        {"languageId", r.languageId},
        {"soundState", r.soundState},
        {"highscore", r.highscore},
        {"maxLinesRemoved", r.maxLinesRemoved},
        {"resendScoreOnSignIn", r.resendScoreOnSignIn},
        {"tutorialShown", r.tutorialShown},
        {"score", r.score},
        {"linesRemoved", r.linesRemoved},
        {"levelTime", r.levelTime},
        {"speedLevel", r.speedLevel},
        {"queueTetrominoData", r.queueTetrominoData},
        {"activeTetrominoData", r.activeTetrominoData},
        {"gameField", std::move(well)},
        {"saveTime", r.saveTime},
    };
}

nlohmann::json DumpServices() {
    const ServicesSent& sent = GooglePlayManager::Sent();
    nlohmann::json reported = nullptr;
    // Null until a score has been reported, which keeps that case apart from a reported score of
    // 0.
    if (sent.lastReportedScore) reported = *sent.lastReportedScore;

    nlohmann::json ad = nullptr;
    const GoogleAds& ads = GoogleAds::Instance();
    // There is no interstitial before GoogleAds::Initialize or after a change of provider; the
    // entry stays null then.
    if (const GoogleInterstitial* i = ads.interstitial.get()) {
        // The furthest state is tested first: opening the advert sets isShowed and leaves isLoaded
        // set, so the other order would call a shown advert "loaded".
        const char* state = i->isShowed ? "shown" : i->isLoaded ? "loaded" : i->IsRequested() ? "requested" : "none";
        ad = {
            {"state", state},
            {"isLoaded", i->isLoaded},
            {"isShowed", i->isShowed},
            {"minIntervalSec", i->minIntervalSec},
            {"intervalCounter", i->intervalCounter},
            {"minCalls", i->minCalls},
            {"callsCounter", i->callsCounter},
            {"requests", i->RequestCount()},
            {"shows", i->ShowCount()},
        };
    }
    return {
        {"signedIn", GooglePlayManager::IsSignedIn()},
        {"savedGamesEnabled", GooglePlayManager::IsSavedGamesEnabled()},
        {"resendScoreOnSignIn", SaveManager<VitrellBlocksSave>::Instance().model.resendScoreOnSignIn},
        {"reportedScore", std::move(reported)},
        {"scoreReports", sent.scoreReports},
        {"unlocked", sent.unlocked},
        {"incremented", sent.incremented},
        {"adsInitialized", ads.isInitilized},
        {"interstitial", std::move(ad)},
    };
}
