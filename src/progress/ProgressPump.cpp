/*
 * Polls the save manager last, so that a save made by a service or advert callback can have its
 * outcome logged in the same frame.
 */
#include "progress/ProgressPump.h"

#include "services/GoogleAds.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

void PollProgress() {
    GooglePlayManager::Poll();
    GoogleAds::Instance().Poll();
    SaveManager<VitrellBlocksSave>::Instance().Poll();
}
