#pragma once
#include <optional>
#include <string>

struct SDL_Renderer;

namespace eng {

// The name of the GL that SDL's accelerated renderer would draw with ("" when
// it would not use GL), found in a short-lived child process, so that loading
// a software GL to look at it costs this process no memory. Call before the
// video system starts. Nothing when the probe could not run.
[[nodiscard]] std::optional<std::string> ProbeAcceleratedGl();

// ProbeAcceleratedGl's answer, kept in `cacheFile` for the GL set-up it was
// found on (GlSetup): a start on the same set-up reads it there and runs no
// probe; on another (a new driver, GPU, display or library version) it probes
// and keeps the new answer. An empty file name always probes.
[[nodiscard]] std::optional<std::string> AcceleratedGl(const std::string& cacheFile);

// Keeps what the renderer itself reported (a kept answer that has gone stale
// is put right this way).
void RememberAcceleratedGl(const std::string& cacheFile, const std::string& gl);

// What decides which GL a window gets, read without loading any GL: SDL's
// version and video driver, the display, the GPUs and their kernel drivers,
// the GL vendor libraries' size and time (their version) and the settings
// Mesa and the GL dispatcher read.
[[nodiscard]] std::string GlSetup();

// The same, asked of a renderer this process already has.
[[nodiscard]] std::string GlRendererName(SDL_Renderer* renderer);

// Whether a GL name is one of the software rasterisers.
[[nodiscard]] bool IsSoftwareGl(const std::string& gl);

}  // namespace eng
