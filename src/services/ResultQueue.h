#pragma once
#include <functional>
#include <vector>

namespace svc {

// Results of SDK requests waiting for the main thread. Deliver runs what was
// queued before the call, in order; results queued while delivering wait for
// the next Deliver, so one frame's pump never loops on its own answers.
class ResultQueue {
public:
    void Post(std::function<void()> result) { pending_.push_back(std::move(result)); }
    void Deliver();
    [[nodiscard]] bool Empty() const { return pending_.empty(); }
    void Clear() { pending_.clear(); }

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace svc
