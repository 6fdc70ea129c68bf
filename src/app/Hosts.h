#pragma once

namespace app {

class App;

// The desktop's host: frames as fast as the window paces them (the display's
// refresh, or waiting at rest while nothing moves), each with the real time
// since the last. Returns the exit code of the frame that said stop.
int RunDesktopHost(App& app);
// The headless host: frames of a fixed step, one after the other as fast as
// the CPU allows, so that the same seed and script give the same run.
int RunHeadlessHost(App& app, int fps);

}  // namespace app
