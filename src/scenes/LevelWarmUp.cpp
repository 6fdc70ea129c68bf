/*
 * Works out which glyphs the level's labels need and has their faces draw them early. AddKeys and
 * AddFirstFrame only note labels and texts. Awake draws the first-frame list at once and drops it;
 * Gather turns the scene's labels and the later list into a queue, and Update works through that
 * queue on a budget per frame, then disables the component. So a first-frame entry must be added
 * before Awake runs, and a later one before the second Update.
 */
#include "scenes/LevelWarmUp.h"

#include <algorithm>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/FontFace.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureRegistry.h"
#include "localization/LocalizedTextPro.h"
#include "localization/Translator.h"
#include "progress/AchievementCatalog.h"
#include "progress/GlobalModel.h"
#include "services/GooglePlayManager.h"

namespace scenes {

void LevelWarmUp::AddKeys(eng::Label* label, std::vector<std::string> keys, std::string plain) {
    later_.push_back({label, std::move(keys), std::move(plain)});
}

namespace {
// The face and text a label shows once its localization has run: one on a
// node not shown yet still has the scene's font, and no text.
struct Shown {
    eng::FontFace* font = nullptr;
    std::string text;
};
Shown WillShow(const eng::Label& label) {
    const auto* localized = label.node().GetComponent<LocalizedTextPro>();
    const Translator* translator = Translator::Instance();
    // Without a localization component or a translator the label keeps the font and text it has.
    if (!localized || !translator) return {&label.Font(), label.text};
    Shown shown{localized->GetFont(translator->currentLanguage), label.text};
    if (!localized->key.empty() && translator->localizedText) shown.text = translator->Translate(localized->key);
    return shown;
}
}  // namespace

void LevelWarmUp::AddFirstFrame(eng::Label* label, std::vector<std::string> keys, std::string plain) {
    firstFrame_.push_back({label, std::move(keys), std::move(plain)});
}

void LevelWarmUp::Awake() {
    std::u32string codePoints;
    for (const Later& first : firstFrame_) {
        const eng::Label* label = first.label.Get();
        if (!label) continue;
        const Shown shown = WillShow(*label);
        std::string text = shown.text + first.plain;
        for (const std::string& key : first.keys) text += Translator::TranslateKey(key);
        // The buffer serves every entry in turn, so it starts empty: one label's code points must
        // not be warmed in another's face and size.
        codePoints.clear();
        eng::TextLayout::GlyphCodePoints(label->Style(0.f), text, codePoints);
        shown.font->AtSize(label->fontSize).Warm(codePoints);
    }
    firstFrame_.clear();
}

void LevelWarmUp::Gather() {
    auto add = [this](const eng::Label& label, eng::FontFace* font, const std::string& text) {
        // Comes before the empty check, so a label with no text yet still gets its layout room.
        label.ReserveLayout();
        if (text.empty()) return;
        Glyphs& glyphs = queue_.emplace_back();
        glyphs.font = font;
        glyphs.fontSize = label.fontSize;
        eng::TextLayout::GlyphCodePoints(label.Style(0.f), text, glyphs.codePoints);
    };
    std::vector<eng::Label*> labels;
    for (const auto& root : node().engine().Roots()) root->GetComponentsInChildren<eng::Label>(labels);
    for (const eng::Label* label : labels) {
        const Shown shown = WillShow(*label);
        add(*label, shown.font, shown.text);
    }
    // Only the added texts are queued here; the loop above queues a label's present text.
    for (const Later& later : later_) {
        if (!later.label) continue;
        std::string text = later.plain;
        for (const std::string& key : later.keys) text += Translator::TranslateKey(key);
        add(*later.label.Get(), WillShow(*later.label.Get()).font, text);
    }
    eng::TextureRegistry::Instance().ReserveWhite();
    GooglePlayManager::ReserveRoom(AchievementCatalog().size());
    GlobalModel::Instance().ReserveSaveRoom(wellCells);
}

void LevelWarmUp::Update() {
    // The level's first frame, its heaviest, is left alone.
    if (++frames_ == 1) return;
    // Gathering has this frame to itself, and drawing starts on the third.
    if (frames_ == 2) {
        Gather();
        return;
    }
    // At least one glyph a frame, however big.
    for (long long budget = GLYPH_PIXELS_PER_FRAME; budget > 0 && next_ < queue_.size();) {
        Glyphs& glyphs = queue_[next_];
        // At least 1, so that a font size of 0 cannot divide by zero. Of the budget of 16384, size
        // 64 costs 4096 a glyph and four fit; size 190 costs 36100 and none does.
        const long long each = std::max(1LL, static_cast<long long>(glyphs.fontSize) * glyphs.fontSize);
        long long fits = budget / each;
        if (fits == 0) {
            // A glyph too big for what is left waits for a frame with its budget untouched. There
            // it is drawn alone, and the overdrawn budget ends the loop.
            if (budget < GLYPH_PIXELS_PER_FRAME) break;
            fits = 1;
        }
        const auto count = static_cast<std::size_t>(
            std::min(fits, static_cast<long long>(glyphs.codePoints.size() - glyphs.done)));
        // An entry without code points has a count of 0 and is just passed over.
        if (count > 0)
            glyphs.font->AtSize(glyphs.fontSize).Warm(std::span(glyphs.codePoints).subspan(glyphs.done, count));
        glyphs.done += count;
        budget -= static_cast<long long>(count) * each;
        if (glyphs.done == glyphs.codePoints.size()) ++next_;
    }
    if (next_ == queue_.size()) enabled = false;
}

}  // namespace scenes
