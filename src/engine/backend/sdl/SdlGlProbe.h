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

// The same, asked of a renderer this process already has.
[[nodiscard]] std::string GlRendererName(SDL_Renderer* renderer);

// Whether a GL name is one of the software rasterisers.
[[nodiscard]] bool IsSoftwareGl(const std::string& gl);

}  // namespace eng
