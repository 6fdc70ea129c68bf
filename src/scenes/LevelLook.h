#pragma once

namespace eng {
class Engine;
class FontFace;
}  // namespace eng

namespace scenes {

// The painted parts of the level that only dress it: the backdrop behind the
// well, the frame of the next-piece preview, and the display face of numbers.
struct LevelLook {
    static void BuildBackdrop(eng::Engine& engine);
    // Paints the backdrop and the preview frame into the shared cache.
    static void PrepareArt();
    // A glass frame behind the preview, which sits at the top-left of the screen.
    static void BuildPreviewFrame(eng::Engine& engine);
    // A bold face for digits and titles; falls back to the plain face.
    [[nodiscard]] static eng::FontFace& DisplayFont();
};

}  // namespace scenes
