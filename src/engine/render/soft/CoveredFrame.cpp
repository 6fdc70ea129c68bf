/*
 * Keeps the frame without its cover and blends the cover in on the way out. Draw records the
 * cover's colour and the screen area that Row later reads, so Row must follow a Draw and gives
 * rows of the latest one.
 */
#include "engine/render/soft/CoveredFrame.h"

#include <algorithm>
#include <cstring>

#include "engine/render/soft/SoftRenderer.h"

namespace eng {

const std::vector<PixelBox>& CoveredFrame::Draw(SoftRenderer& renderer, DrawList& list, int width, int height,
                                                bool whole) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u);
        screen_ = OutputMapping::Fit(width, height).Screen();
        whole = true;
    }
    std::uint32_t cover = 0;
    const bool covered = !list.items.empty() && SoftRenderer::TranslucentCover(list.items.back(), width, height, cover);
    // The item leaves the caller's list, so the renderer neither draws it nor counts its changes
    // as damage.
    if (covered) list.items.pop_back();
    const PixelTarget target{pixels_.data(), width_, height_, width_ * 4};
    const std::vector<PixelBox>& dirty = renderer.Render(list, target, whole);
    const bool coverChanged = covered != covered_ || (covered && cover != cover_);
    covered_ = covered;
    cover_ = cover;
    if (!coverChanged) return dirty;
    all_.assign(1, PixelBox{0, 0, width_, height_});
    return all_;
}

const std::uint32_t* CoveredFrame::Row(int x, int y, int count, std::uint32_t* scratch) const {
    const std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x;
    // The letterbox bars are never under the cover, as the renderer clips a quad to the screen.
    if (!covered_ || y < screen_.y || y >= screen_.Bottom()) return row;
    // Splits the run into bar, screen and bar: for a screen from 100 to 500, x 80 and count 50
    // give begin 20 and end 50, so 20 pixels are copied plain and 30 blended.
    const int begin = std::clamp(screen_.x - x, 0, count);
    const int end = std::clamp(screen_.Right() - x, begin, count);
    std::memcpy(scratch, row, static_cast<std::size_t>(begin) * sizeof(std::uint32_t));
    SoftRenderer::CoverRow(row + begin, scratch + begin, end - begin, cover_);
    std::memcpy(scratch + end, row + end, static_cast<std::size_t>(count - end) * sizeof(std::uint32_t));
    return scratch;
}

}  // namespace eng
