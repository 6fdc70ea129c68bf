/*
 * Runs each background job on its own std::thread behind the Worker interface, and hands that
 * starter to Work.
 */
#include "engine/backend/desktop/DesktopThreads.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

namespace eng {
namespace {
class ThreadWorker final : public Worker {
public:
    explicit ThreadWorker(std::function<void()> work) : thread_(std::move(work)) {}
    ~ThreadWorker() override { Join(); }
    void Join() override {
        // Joining a finished std::thread twice throws, so this check lets the destructor follow an
        // explicit Join.
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};
}  // namespace

std::unique_ptr<Worker> StartThreadWorker(std::string_view, std::function<void()> work) {
    try {
        return std::make_unique<ThreadWorker>(std::move(work));
    } catch (const std::system_error&) {
        return nullptr;
    }
}

// hardware_concurrency may be 0 when unknown, which becomes 1; 32 becomes 8.
std::size_t DesktopThreadCount() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8); }

Work DesktopWork(bool threads) {
    if (!threads) return {};
    return Work(StartThreadWorker, DesktopThreadCount());
}

}  // namespace eng
