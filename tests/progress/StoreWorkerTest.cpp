// The store's worker, on a thread and inline: jobs run one at a time in the
// order they were submitted, the store opens before the first, and nothing
// queued is lost at the end.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "TestThreads.h"
#include "services/StoreWorker.h"

namespace {

class StoreWorkerTest : public ::testing::TestWithParam<bool> {
protected:
    [[nodiscard]] static eng::Work Work() { return GetParam() ? testing_threads::Threads() : eng::Work{}; }

    void Note(int step) {
        std::lock_guard lock(mutex);
        steps.push_back(step);
    }
    [[nodiscard]] std::vector<int> Steps() {
        std::lock_guard lock(mutex);
        return steps;
    }

    std::mutex mutex;
    std::vector<int> steps;
};

TEST_P(StoreWorkerTest, TheStoreOpensFirstAndAJobsOwnJobRunsAfterIt) {
    svc::StoreWorker worker(
        [this]() -> std::unique_ptr<svc::ServicesStore> {
            Note(0);
            return nullptr;
        },
        Work());
    worker.Submit([this, &worker](svc::ServicesStore*) {
        worker.Submit([this](svc::ServicesStore*) { Note(3); });
        Note(1);
    });
    worker.Submit([this](svc::ServicesStore*) { Note(2); });
    worker.WaitUntilIdle();
    // Job 3 was submitted while job 1 ran: it runs after job 1 ends, never
    // inside it. Whether it comes before job 2 depends on which was submitted
    // first (inline, job 1 runs within its own Submit).
    const std::vector<int> steps = Steps();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], 0);
    EXPECT_EQ(steps[1], 1);
    if (!GetParam()) {
        EXPECT_EQ(steps, (std::vector<int>{0, 1, 3, 2}));
    }
}

TEST_P(StoreWorkerTest, WhatIsQueuedRunsBeforeTheWorkerGoes) {
    {
        svc::StoreWorker worker([]() -> std::unique_ptr<svc::ServicesStore> { return nullptr; }, Work());
        for (int i = 1; i <= 20; ++i) worker.Submit([this, i](svc::ServicesStore*) { Note(i); });
    }
    std::vector<int> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(i);
    EXPECT_EQ(Steps(), expected);
}

INSTANTIATE_TEST_SUITE_P(ThreadsOrNone, StoreWorkerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Threads" : "Inline"; });

}  // namespace
