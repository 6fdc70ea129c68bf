/*
 * Maps each advert event to its handler and skips handlers that are unset. Only a failed load
 * carries an argument, the fixed text "no fill", so handlers cannot tell one cause of failure from
 * another.
 */
#include "services/AdInterstitial.h"

namespace svc {

void SendAdEvent(const AdInterstitial::Handlers& h, AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            if (h.onAdLoaded) h.onAdLoaded();
            break;
        case AdEvent::FailedToLoad:
            if (h.onAdFailedToLoad) h.onAdFailedToLoad("no fill");
            break;
        case AdEvent::Opening:
            if (h.onAdOpening) h.onAdOpening();
            break;
        case AdEvent::Closed:
            if (h.onAdClosed) h.onAdClosed();
            break;
        case AdEvent::LeavingApplication:
            if (h.onAdLeavingApplication) h.onAdLeavingApplication();
            break;
    }
}

}  // namespace svc
