#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

// Writes an 8-bit RGB picture as a PNG file through libpng, with libpng's
// default compression and filters and no chunk beyond the picture's, so the
// same pixels give the same bytes on every run. `row(y, out)` fills the
// 3 x width bytes of row y (top first); it is asked for each row once, in
// order, so a caller converts a row at a time and never holds the picture
// twice. False, with the reason in `error`, when the file cannot be written.
bool WritePngRgb(const std::string& path, int width, int height,
                 const std::function<void(int y, std::uint8_t* out)>& row, std::string& error);

}  // namespace eng
