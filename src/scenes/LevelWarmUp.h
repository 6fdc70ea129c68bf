#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Label.h"

namespace eng {
class FontFace;
}

namespace scenes {

// Draws, as the level is built (a frame that shows only the fade's cover),
// the glyphs of the texts its first frame shows (AddFirstFrame): that frame
// draws the whole level and has no time to spare for them. Makes ahead, over
// the level's first frames (from its second, its first being its heaviest),
// what the level would otherwise make the first time it shows something in
// play: the glyphs of every label's text, in the face and
// words its localization will give it, and of the texts the game's code gives
// its labels later (a hint, a counter's digits, a panel's lines); the room of
// the labels' kept layouts; the white texture's memory; the save's buffers
// and writing thread; the memory of the awards' first reports. Play then
// allocates nothing when the first hint shows or a counter reaches a new
// digit. Nothing made ahead shows in a picture, a texture listing or the
// state dump before it is used.
class LevelWarmUp : public eng::Behaviour<LevelWarmUp> {
public:
    // Glyphs drawn ahead in one frame, counted by their size squared (what
    // drawing one costs): a few of the head-up display's, or one big one, so
    // that no frame grows much.
    static constexpr long long GLYPH_PIXELS_PER_FRAME = 4 * 64 * 64;
    // The cells of the level's well, which the saved record holds.
    int wellCells = 0;

    // Texts `label` will show besides the one it has: `plain`, and the
    // translations of `keys` in the language the level starts in.
    void AddKeys(eng::Label* label, std::vector<std::string> keys, std::string plain = {});
    // `label` shows in the level's first frame: the text its localization
    // gives it, then `plain` and the translations of `keys`.
    void AddFirstFrame(eng::Label* label, std::vector<std::string> keys = {}, std::string plain = {});

protected:
    void Awake() override;
    void Update() override;

private:
    // What to draw ahead, and the memory made ahead at once.
    void Gather();

    struct Later {
        eng::Ref<eng::Label> label;
        std::vector<std::string> keys;
        std::string plain;
    };
    struct Glyphs {
        eng::FontFace* font = nullptr;  // faces live for the whole program
        int fontSize = 0;
        std::u32string codePoints;
        std::size_t done = 0;
    };
    std::vector<Later> later_;
    std::vector<Later> firstFrame_;
    std::vector<Glyphs> queue_;
    std::size_t next_ = 0;
    int frames_ = 0;
};

}  // namespace scenes
