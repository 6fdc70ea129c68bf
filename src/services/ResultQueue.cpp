/*
 * Runs results from a swapped-out list, since one may post more, which could reallocate pending_
 * during the loop.
 */
#include "services/ResultQueue.h"

namespace svc {

void ResultQueue::Deliver() {
    std::vector<std::function<void()>> due;
    due.swap(pending_);
    for (auto& result : due) result();
}

}  // namespace svc
