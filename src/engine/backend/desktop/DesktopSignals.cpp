#include "engine/backend/desktop/DesktopSignals.h"

#include <csignal>

#include <pthread.h>
#include <signal.h>

namespace eng {
namespace {
// A signal handler can reach nothing but these.
volatile std::sig_atomic_t gStopRequested = 0;
pthread_t gMainThread;

// The kernel may hand a process's signal to any of its threads (the store's
// or the save file's writer); the main thread is then signalled too, so that
// its read of a piped script is interrupted as well.
extern "C" void RequestStop(int signal) {
    gStopRequested = 1;
    if (!pthread_equal(pthread_self(), gMainThread)) pthread_kill(gMainThread, signal);
}
}  // namespace

// Without SA_RESTART, so that a read of a script from standard input that is
// waiting for its next line returns and the run can end.
void InstallStopHandlers() {
    gMainThread = pthread_self();
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopRequested() { return gStopRequested != 0; }

}  // namespace eng
