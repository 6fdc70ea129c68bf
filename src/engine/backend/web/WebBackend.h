#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/input/StickAsDpad.h"
#include "engine/render/DrawList.h"
#include "engine/render/soft/CoveredFrame.h"
#include "engine/render/soft/SoftRenderer.h"

namespace eng {

// The page's canvas (#canvas) as the game's window. Frames are drawn by the
// CPU renderer into memory at the canvas's size on the page times the device
// pixel ratio, never more pixels than the logical 1080 x 1920 screen, and only
// the rectangles that changed are copied to the canvas; a frame equal to the
// last copies nothing. The start draws at most 540 x 960 pixels and times a
// few whole redraws once its art is made: where a whole redraw at the
// device's ratio would take longer than a round's frame may, the pixel ratio
// is lowered for the rest of the run (the picture never coarser than a
// 360 x 640 screen at ratio 1 shows it) and the browser enlarges the canvas
// to its place. Touch, mouse and keyboard come from the HTML5 events,
// the controllers from the Gamepad API, mapped as the desktop maps them;
// positions are logical pixels of the letterboxed screen, as a desktop
// window's are.
class WebBackend final : public Backend {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void PollEvents(std::vector<InputEvent>& out) override;
    void Present(Engine& engine) override;
    // The page keeps the canvas's picture under the name (window.vb.shots).
    bool Screenshot(Engine& engine, const std::string& path) override;
    [[nodiscard]] bool IsHeadless() const override { return false; }

    // Whether the last Present copied anything to the canvas.
    [[nodiscard]] bool Changed() const { return changed_; }
    [[nodiscard]] int PixelWidth() const { return width_; }
    [[nodiscard]] int PixelHeight() const { return height_; }
    // A page event turned into the game's, at CSS pixels of the canvas.
    void Queue(InputEvent event) { pending_.push_back(event); }
    [[nodiscard]] Vec2 ToLogical(double cssX, double cssY) const;

private:
    void FitCanvas();
    // Draws the frame and copies what changed to the canvas.
    void Draw(Engine& engine);
    // Copies one rectangle of the frame to the canvas.
    void Blit(const PixelBox& box);
    void PollGamepads(std::vector<InputEvent>& out);

    std::vector<InputEvent> pending_;
    double cssWidth_ = 0.0, cssHeight_ = 0.0;
    int width_ = 0, height_ = 0;
    bool whole_ = true;
    bool changed_ = false;
    // The largest pixel ratio used, 0 until settled; the quickest whole redraw so far.
    double ratioCap_ = 0.0;
    double quickestMs_ = 0.0;
    int presentedFrames_ = 0;
    CoveredFrame frame_;
    std::vector<std::uint32_t> staging_;  // a band of a changed rectangle as the canvas's RGBA bytes
    SoftRenderer renderer_;
    DrawList list_;
    static constexpr int kPads = 4;
    static constexpr int kPadButtons = 16;
    std::array<StickAsDpad, kPads> sticks_{};
    std::array<std::array<bool, kPadButtons>, kPads> padHeld_{};
};

}  // namespace eng
