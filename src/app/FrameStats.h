/*
 * Keeps each frame's work time in milliseconds and sorts a copy of them for the printed figures,
 * so printing leaves the samples in order.
 */
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace app {

// Frame work times; the window's include waiting for the display's refresh.
class FrameStats {
public:
    void Add(std::chrono::steady_clock::duration d) {
        samples_.push_back(std::chrono::duration<double, std::milli>(d).count());
    }
    void Print() const {
        if (samples_.empty()) return;
        std::vector<double> sorted = samples_;
        std::sort(sorted.begin(), sorted.end());
        // Rounds the index down and does not interpolate: of 100 samples the median is index 49
        // and p99 index 98. An empty list must not get here, as size() - 1 would wrap.
        const auto at = [&sorted](double q) { return sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
        std::fprintf(stderr, "frame stats: %zu frames, median %.3f ms, p99 %.3f ms, max %.3f ms\n", sorted.size(),
                     at(0.5), at(0.99), sorted.back());
    }

private:
    std::vector<double> samples_;
};

}  // namespace app
