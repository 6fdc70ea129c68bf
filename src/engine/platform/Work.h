#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/PlatformHost.h"

namespace eng {

// How the game's background work (the save writer, the store worker, the
// sound synthesis) gets a thread: from the platform, or not at all, and then
// that work runs inline on the caller, in the same order and with the same
// guarantees. A default Work has no threads. It holds only the start
// function, so copies are cheap; whatever that function refers to (the
// platform) must outlive every Start.
class Work {
public:
    using Start = std::function<std::unique_ptr<Worker>(std::string_view name, std::function<void()> work)>;

    Work() = default;
    // `helpers`: how many threads side-by-side work may use at most.
    Work(Start start, std::size_t helpers) : start_(std::move(start)), helpers_(std::max<std::size_t>(helpers, 1)) {}
    // The platform's threads, or none when it has none.
    [[nodiscard]] static Work Of(PlatformHost& host, std::size_t helpers) {
        if (!host.HasThreads()) return {};
        return Work([&host](std::string_view name, std::function<void()> work) {
            return host.StartWorker(name, std::move(work));
        }, helpers);
    }

    [[nodiscard]] bool Threaded() const { return static_cast<bool>(start_); }
    // Null without threads, or when the platform could not start one.
    [[nodiscard]] std::unique_ptr<Worker> StartWorker(std::string_view name, std::function<void()> work) const {
        return start_ ? start_(name, std::move(work)) : nullptr;
    }

    // Runs job(0) .. job(count - 1), on a few threads when there are any, and
    // returns when all are done. The caller's thread takes jobs too, so
    // every job runs even when no helper starts.
    template <class Job>
    void ParallelFor(std::size_t count, Job&& job) const {
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i = next++; i < count; i = next++) job(i);
        };
        std::vector<std::unique_ptr<Worker>> pool;
        if (start_)
            for (std::size_t t = 1; t < std::min(helpers_, count); ++t)
                if (auto worker = start_("synthesis", work)) pool.push_back(std::move(worker));
        work();
        for (auto& worker : pool) worker->Join();
    }

private:
    Start start_;
    std::size_t helpers_ = 1;
};

}  // namespace eng
