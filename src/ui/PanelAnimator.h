#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/PanelTweener.h"

// Brings a panel in each time its object becomes active: every row's element
// is put just outside the top or bottom edge of the canvas and slides back to
// where the scene placed it after the row's delay; then the statistics lines
// pop in LINE_INTERVAL apart. Everything runs on real time, so the panel
// moves while the game is paused. Hiding the panel ends the routine, and the
// lines not yet shown stay hidden.
//
// Resting places and the lines' scales are read once, when the animator is
// created, so a panel shown again midway replays from them and not from
// wherever the last showing had got to.
class PanelAnimator : public eng::Component {
public:
    enum class Edge { Top, Bottom };
    struct Row {
        eng::Ref<eng::Node> element;
        Edge hiddenBeyond = Edge::Bottom;
        float delay = 0.f;
    };

    eng::Ref<eng::Node> canvas;
    std::vector<Row> rows;
    std::array<eng::Ref<eng::Node>, PanelTweener::LINE_COUNT> lines;

protected:
    PanelAnimator() = default;
    PanelAnimator(const PanelAnimator& other) = default;

    void Awake() override;
    void OnEnable() override;

private:
    eng::Routine Show();

    std::vector<eng::Vec2> origins_;
    PanelTweener::Scales lineScales_{};
};

// The base of a named panel animator: supplies the copy that cloning needs.
template <class Derived>
class PanelAnimatorBehaviour : public PanelAnimator {
private:
    [[nodiscard]] std::unique_ptr<eng::Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
