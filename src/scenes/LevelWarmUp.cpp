#include "scenes/LevelWarmUp.h"

#include <algorithm>
#include <span>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/FontFace.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureRegistry.h"
#include "localization/Translator.h"
#include "progress/AchievementCatalog.h"
#include "progress/GlobalModel.h"
#include "progress/GooglePlayManager.h"

namespace scenes {

void LevelWarmUp::AddKeys(eng::Label* label, std::vector<std::string> keys, std::string plain) {
    later_.push_back({label, std::move(keys), std::move(plain)});
}

void LevelWarmUp::Start() {
    auto add = [this](eng::Label& label, const std::string& text) {
        label.ReserveLayout();
        Glyphs& glyphs = queue_.emplace_back();
        glyphs.label = &label;
        eng::TextLayout::GlyphCodePoints(label.Style(0.f), text, glyphs.codePoints);
    };
    std::vector<eng::Label*> labels;
    for (const auto& root : node().engine().Roots()) root->GetComponentsInChildren<eng::Label>(labels);
    for (eng::Label* label : labels)
        if (!label->text.empty()) add(*label, label->text);
    for (const Later& later : later_) {
        if (!later.label) continue;
        std::string text = later.plain;
        for (const std::string& key : later.keys) text += Translator::TranslateKey(key);
        add(*later.label.Get(), text);
    }
    eng::TextureRegistry::Instance().ReserveWhite();
    GooglePlayManager::ReserveRoom(AchievementCatalog().size());
    GlobalModel::Instance().ReserveSaveRoom(wellCells);
}

void LevelWarmUp::Update() {
    for (std::size_t budget = GLYPHS_PER_FRAME; budget > 0 && next_ < queue_.size();) {
        Glyphs& glyphs = queue_[next_];
        const eng::Label* label = glyphs.label.Get();
        const std::size_t count = std::min(budget, glyphs.codePoints.size() - glyphs.done);
        if (label && count > 0)
            label->Font().AtSize(label->fontSize).Warm(std::span(glyphs.codePoints).subspan(glyphs.done, count));
        glyphs.done += count;
        budget -= count;
        if (!label || glyphs.done == glyphs.codePoints.size()) ++next_;
    }
    if (next_ == queue_.size()) enabled = false;
}

}  // namespace scenes
