#include "TestFonts.h"
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "engine/core/Engine.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/UiLayout.h"
#include "game/PanelsController.h"
#include "progress/SaveManager.h"
#include "app/AppContext.h"
#include "progress/TempFolder.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/Icons.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr float kScreenTop = 1920.f;
constexpr float kSlide = 0.3f;

SaveManager<VitrellBlocksSave>& Saves() { return SaveManager<VitrellBlocksSave>::Instance(); }

// The level as the game builds it, past its tutorial. Every panel is shown
// with the game paused (time scale 0): the animators run on real time.
class PanelTweenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Saves().model.languageId = 0;
        Saves().model.tutorialShown = true;
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow(scenes::kStartupScene);
        Frames(2);
        engine.LoadSceneNow(scenes::kLevelScene);
        Frames(2);
        panels = engine.FindComponent<PanelsController>();
        ASSERT_NE(panels, nullptr);
        lines = {&panels->scoreText->node(), &panels->highscoreText->node(), &panels->linesText->node(),
                 &panels->timeText->node()};
    }
    void TearDown() override { Saves().WaitForWrites(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // Moves on to `t` real seconds after the panel was shown.
    void RunTo(float t) {
        for (; static_cast<float>(frame) * kDt < t - 1e-4f; ++frame) engine.Step(kDt);
    }
    void Show(bool pause) {
        if (pause) {
            panels->PauseButton();
        } else {
            engine.SetTimeScale(0.f);
            panels->ShowGameOverPanel();
        }
        frame = 0;
    }
    [[nodiscard]] static eng::Rect ScreenRect(const eng::Node* node) {
        eng::Rect r;
        EXPECT_TRUE(eng::UiLayout::ScreenRect(*node, r));
        return r;
    }
    [[nodiscard]] int LinesShown() const {
        int shown = 0;
        for (const eng::Node* line : lines) shown += line->ActiveSelf() ? 1 : 0;
        return shown;
    }

    TempFolder folder;
    eng::Engine engine{vbtest::Fonts()};
    AppContext context{engine, folder.Path()};
    PanelsController* panels = nullptr;
    std::vector<eng::Node*> lines;
    int frame = 0;
};

struct Mover {
    std::string name;
    bool fromTop;
    float delay;
};

struct PanelCase {
    const char* label;
    bool pause;
    std::vector<Mover> movers;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.label; }

class PanelTimelineTest : public PanelTweenerTest, public ::testing::WithParamInterface<PanelCase> {};

// The caption drops in, the buttons rise one after the other, each slide
// 0.3 s; the statistics lines pop in 0.1 s apart, each with a 0.2 s pulse;
// the sound button stays put.
TEST_P(PanelTimelineTest, FollowsItsTimelineWhileTheGameIsPaused) {
    const PanelCase& c = GetParam();
    eng::Node* panel = c.pause ? panels->pausePanel.Get() : panels->gameOverPanel.Get();
    std::vector<eng::Node*> nodes;
    std::vector<float> resting;
    for (const Mover& m : c.movers) {
        nodes.push_back(panel->FindChild(m.name));
        ASSERT_NE(nodes.back(), nullptr) << m.name;
        resting.push_back(nodes.back()->localPosition.y);
    }
    eng::Node* sounds = panel->FindChild("buttonSounds");
    const eng::Vec2 soundsAt = sounds->localPosition;

    Show(c.pause);
    ASSERT_FLOAT_EQ(engine.TimeScale(), 0.f);
    // Placed just beyond the edges: the caption's lower edge on the top edge
    // (its pivot is at its centre), the buttons' upper edges on the bottom one.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const eng::Rect r = ScreenRect(nodes[i]);
        EXPECT_NEAR(c.movers[i].fromTop ? r.y : r.y + r.h, c.movers[i].fromTop ? kScreenTop : 0.f, 0.5f)
            << c.movers[i].name;
    }

    const std::vector<float> times{0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f};
    for (float t : times) {
        RunTo(t);
        SCOPED_TRACE("t = " + std::to_string(t));
        EXPECT_EQ(LinesShown(), std::min(4, 1 + static_cast<int>(t / 0.1f)));
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Mover& m = c.movers[i];
            const float y = nodes[i]->localPosition.y;
            if (t < m.delay) {
                const eng::Rect r = ScreenRect(nodes[i]);
                EXPECT_NEAR(m.fromTop ? r.y : r.y + r.h, m.fromTop ? kScreenTop : 0.f, 0.5f) << m.name << " waits";
            } else if (t < m.delay + kSlide) {
                EXPECT_TRUE(m.fromTop ? y > resting[i] + 1.f : y < resting[i] - 1.f) << m.name << " slides";
            } else {
                EXPECT_NEAR(y, resting[i], 1e-3f) << m.name << " rests";
            }
        }
        // Each line pulses for 0.2 s from the moment it appears.
        const float firstPulse = lines[0]->localScale.x;
        if (t < 0.2f) EXPECT_GT(firstPulse, 1.01f);
        else EXPECT_FLOAT_EQ(firstPulse, 1.f);
        EXPECT_EQ(sounds->localPosition, soundsAt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelTimelineTest,
    ::testing::Values(PanelCase{"Pause",
                                true,
                                {{"pausePanelTitle", true, 0.f},
                                 {"buttonHome", false, 0.f},
                                 {"buttonRestart", false, 0.2f},
                                 {"buttonResume", false, 0.4f}}},
                      PanelCase{"GameOver",
                                false,
                                {{"gameOverPanelTitle", true, 0.f},
                                 {"buttonHome", false, 0.f},
                                 {"buttonRestart", false, 0.2f}}}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.label); });

// Pause, resume and pause again before the first showing has ended: the
// second showing starts again from the edges and comes to rest where the
// scene put the elements, and the lines pulse back to their own size.
TEST_F(PanelTweenerTest, ShowingAgainMidwayReplaysFromTheRecordedRestingPlaces) {
    eng::Node* panel = panels->pausePanel.Get();
    eng::Node* title = panel->FindChild("pausePanelTitle");
    eng::Node* resume = panel->FindChild("buttonResume");
    const float titleY = title->localPosition.y;
    const float resumeY = resume->localPosition.y;

    Show(true);
    RunTo(0.05f);  // the first line is mid-pulse, the resume button still waits
    panels->ResumeButton();
    Frames(3);
    Show(true);
    EXPECT_NEAR(ScreenRect(title).y, kScreenTop, 0.5f);
    const eng::Rect r = ScreenRect(resume);
    EXPECT_NEAR(r.y + r.h, 0.f, 0.5f);
    EXPECT_EQ(LinesShown(), 1);

    RunTo(0.8f);
    EXPECT_NEAR(title->localPosition.y, titleY, 1e-3f);
    EXPECT_NEAR(resume->localPosition.y, resumeY, 1e-3f);
    for (const eng::Node* line : lines) EXPECT_EQ(line->localScale, (eng::Vec2{1.f, 1.f}));
    EXPECT_EQ(LinesShown(), 4);
}

TEST_F(PanelTweenerTest, HidingThePanelEndsItsRoutineWithTheRemainingLinesHidden) {
    Show(true);
    RunTo(0.15f);
    ASSERT_EQ(LinesShown(), 2);
    panels->pausePanel->SetActive(false);
    RunTo(0.6f);
    EXPECT_EQ(LinesShown(), 2);
}

// The sound buttons of both panels show and cycle the one sound state.
TEST_F(PanelTweenerTest, TheSoundButtonsOfThePanelsShareTheSoundState) {
    auto icon = [](eng::Node* panel) {
        return panel->FindChild("buttonSoundsIcon")->GetComponent<eng::Image>()->sprite.texture;
    };
    Show(true);
    Frames(1);
    eng::Node* button = panels->pausePanel->FindChild("buttonSounds");
    EXPECT_EQ(icon(panels->pausePanel.Get()), scenes::Icons::Sound(0).texture);
    button->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(AudioController::Instance()->CurrentState(), SoundState::MusicOFF);
    EXPECT_EQ(Saves().model.soundState, 1);
    EXPECT_EQ(icon(panels->pausePanel.Get()), scenes::Icons::Sound(1).texture);

    Show(false);
    Frames(1);
    EXPECT_EQ(icon(panels->gameOverPanel.Get()), scenes::Icons::Sound(1).texture);
    EXPECT_EQ(AudioController::Instance()->CurrentState(), SoundState::MusicOFF);
}

}  // namespace
