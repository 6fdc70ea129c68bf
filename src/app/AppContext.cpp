/*
 * Gives callers the installed context and ends the run's services; Shutdown sets its flag before
 * anything else, so the destructor's later call finds it set and returns.
 */
#include "app/AppContext.h"

#include <stdexcept>

AppContext::AppContext(eng::Engine& engine, const std::string& dataFolder)
    : engine_(engine), progress_(dataFolder, engine.work()) {}

AppContext::~AppContext() { Shutdown(); }

AppContext& AppContext::Current() {
    AppContext* context = eng::Installed<AppContext>::Current();
    if (!context) throw std::logic_error("AppContext: there is no app context");
    return *context;
}

void AppContext::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    audio_->Shutdown();
    progress_.Shutdown();
}
