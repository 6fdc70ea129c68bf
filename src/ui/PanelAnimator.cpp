/*
 * Records where a panel's parts rest on Awake, then replays their entrance through PanelTweener on
 * every OnEnable.
 */
#include "ui/PanelAnimator.h"

#include "engine/core/Node.h"

namespace {
PanelTweener::Lines Resolve(const std::array<eng::Ref<eng::Node>, PanelTweener::LINE_COUNT>& lines) {
    PanelTweener::Lines out{};
    for (std::size_t i = 0; i < lines.size(); ++i) out[i] = lines[i].Get();
    return out;
}
}  // namespace

void PanelAnimator::Awake() {
    origins_.clear();
    for (const Row& row : rows) origins_.push_back(PanelTweener::cloneLocalPosition(row.element.Get()));
    lineScales_ = PanelTweener::ScalesOf(Resolve(lines));
}

void PanelAnimator::OnEnable() { node().StartRoutine(Show()); }

// Has no co_await, so it runs as an ordinary call: the rows are already hidden and their slides
// set up when StartRoutine receives the lines' routine.
eng::Routine PanelAnimator::Show() {
    const eng::Node* edges = canvas.Get();
    for (const Row& row : rows) {
        if (row.hiddenBeyond == Edge::Top) PanelTweener::hideObjectTopScreen(edges, row.element.Get());
        else PanelTweener::hideObjectBottomScreen(edges, row.element.Get());
    }
    // Rows added since Awake have no recorded origin, hence the second bound.
    for (std::size_t i = 0; i < rows.size() && i < origins_.size(); ++i)
        PanelTweener::SlideIn(rows[i].element.Get(), origins_[i], rows[i].delay);
    return PanelTweener::ShowLines(Resolve(lines), lineScales_);
}
