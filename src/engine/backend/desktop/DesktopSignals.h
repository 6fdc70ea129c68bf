#pragma once

namespace eng {

// SIGTERM and SIGINT ask the run to stop: the app hears of it as
// AppEvent::Terminating at its next frame, so that it still flushes the save
// and exits 0. Installed after SDL starts (SDL's own handlers would turn the
// signals into a quit event instead). Call on the thread that runs the frames.
void InstallStopHandlers();
// Whether a stop was asked since the handlers were installed.
[[nodiscard]] bool StopRequested();

}  // namespace eng
