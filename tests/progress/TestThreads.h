#pragma once
// Threads for tests of the work that may run on them; the app takes the
// platform's. A default eng::Work runs that work inline.
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/platform/Work.h"

namespace testing_threads {

class ThreadWorker final : public eng::Worker {
public:
    explicit ThreadWorker(std::function<void()> work) : thread_(std::move(work)) {}
    ~ThreadWorker() override { Join(); }
    void Join() override {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

inline eng::Work Threads() {
    return eng::Work([](std::string_view, std::function<void()> work) -> std::unique_ptr<eng::Worker> {
        return std::make_unique<ThreadWorker>(std::move(work));
    }, 4);
}

}  // namespace testing_threads
