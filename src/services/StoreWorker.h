#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/Work.h"
#include "services/ServicesStore.h"

namespace svc {

// The one thread that owns the store's connection. Jobs run one at a time
// in the order they were submitted; the first thing the thread does is open
// the store. Without a store (not even one in memory) jobs are skipped.
// Without threads (`work` has none, or none starts) the store opens in the
// constructor and each job runs inside Submit; a job submitted by a running
// job runs after it, so the order is the same as on a thread.
class StoreWorker {
public:
    using Job = std::function<void(ServicesStore*)>;
    using Opener = std::function<std::unique_ptr<ServicesStore>()>;

    explicit StoreWorker(Opener open, const eng::Work& work = {});
    ~StoreWorker();  // runs what is queued, then stops
    StoreWorker(const StoreWorker&) = delete;
    StoreWorker& operator=(const StoreWorker&) = delete;

    void Submit(Job job);
    void WaitUntilIdle();
    // Seconds from each job's submission to its end, since the last call;
    // kept only while `recordLatency` is set.
    [[nodiscard]] std::vector<double> TakeLatencies();
    void SetRecordLatency(bool on);

private:
    void Run(Opener open);
    // Without threads: runs the queue, unless a job of it is running already.
    void RunInline();
    void Record(std::chrono::steady_clock::time_point submitted);  // under the lock

    struct Queued {
        Job job;
        std::chrono::steady_clock::time_point submitted;
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Queued> jobs_;
    bool busy_ = true;  // until the store is open
    bool stop_ = false;
    bool recordLatency_ = false;
    std::vector<double> latencies_;
    std::unique_ptr<ServicesStore> inlineStore_;  // without a thread
    bool draining_ = false;
    std::unique_ptr<eng::Worker> thread_;
};

// Answers waiting for the main thread, each due at a time of the provider's
// clock. A ticket is taken on the main thread when the request is made and
// filled from any thread when the answer is known; Deliver hands over, by
// due time and then by ticket, the filled answers that are due.
class TimedResults {
public:
    [[nodiscard]] std::uint64_t Expect(double due);
    void Fill(std::uint64_t ticket, std::function<void()> result);
    void Post(double due, std::function<void()> result) { Fill(Expect(due), std::move(result)); }
    // With `lockstep`, first waits until every answer due by `now` is filled,
    // so that a run with a fixed frame step sees the same frame every time.
    void Deliver(double now, bool lockstep);
    void Clear();

private:
    struct Entry {
        double due = 0.0;
        bool filled = false;
        std::function<void()> result;
    };
    [[nodiscard]] bool AllFilledBy(double now) const;

    std::mutex mutex_;
    std::condition_variable filled_;
    std::map<std::uint64_t, Entry> entries_;
    std::uint64_t next_ = 1;
};

}  // namespace svc
