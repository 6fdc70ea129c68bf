/*
 * Polls the save manager last, so it logs after this frame's service and advert callbacks have
 * run.
 */
#include "progress/ProgressPump.h"

#include "progress/GoogleAds.h"
#include "progress/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

void PollProgress() {
    GooglePlayManager::Poll();
    GoogleAds::Instance().Poll();
    SaveManager<VitrellBlocksSave>::Instance().Poll();
}
