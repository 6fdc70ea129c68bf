#pragma once
#include <string_view>

#include "engine/core/Result.h"
#include "services/GameServices.h"

namespace svc {

// How the local stand-ins behave, as `--services` describes it. The default
// is "online": sign-in succeeds after 0.5 s, cloud saves answer at once with
// Success, adverts load after 1 s.
struct ServicesBehaviour {
    enum class SignIn { Ok, Fail, Throw, Never };
    enum class Advert { Ok, Fail, None };
    struct Cloud {
        SavedGameStatus status = SavedGameStatus::Success;
        double delay = 0.0;
    };

    SignIn signIn = SignIn::Ok;
    double signInDelay = 0.5;
    // The status a failed sign-in answers with.
    SignInStatus signInFailure = SignInStatus::Failed;
    Cloud cloudOpen;
    Cloud cloudRead;
    Cloud cloudWrite;
    Advert ads = Advert::Ok;
    double adsDelay = 1.0;
};

// "online", "offline", or a comma-separated list of faults that starts from
// online: signin=ok|fail|throw|never[:SECONDS], cloud-open=STATUS[:SECONDS],
// cloud-read=..., cloud-write=..., ads=ok|fail|none[:SECONDS]. A bad item
// fails with a message that names it.
[[nodiscard]] eng::Result<ServicesBehaviour> ParseServicesBehaviour(std::string_view text);

}  // namespace svc
