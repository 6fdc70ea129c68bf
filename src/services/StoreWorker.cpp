/*
 * Runs store work through a locked queue and hands timed answers back. Submit stamps and queues
 * each job; Run takes them on the worker thread, or RunInline drains them on the caller when no
 * thread started. In both paths the lock is dropped while a job runs, so a job may submit another.
 * TimedResults keeps its own lock and map: Expect reserves a ticket, Fill stores the answer, and
 * Deliver removes the due ones and calls them.
 */
#include "services/StoreWorker.h"

#include <algorithm>

namespace svc {

StoreWorker::StoreWorker(Opener open, const eng::Work& work) {
    if (work.Threaded()) thread_ = work.StartWorker("services store", [this, open] { Run(open); });
    if (thread_) return;
    inlineStore_ = open();
    busy_ = false;
}

StoreWorker::~StoreWorker() {
    if (!thread_) return;  // inline, the queue is always empty here
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_->Join();
}

void StoreWorker::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        // The time is taken here, so a recorded latency covers waiting in the queue, and the
        // store's opening for early jobs, as well as the job.
        jobs_.push_back({std::move(job), std::chrono::steady_clock::now()});
    }
    if (!thread_) return RunInline();
    wake_.notify_one();
}

void StoreWorker::RunInline() {
    if (draining_) return;  // the job that is running submitted this one: it runs next
    draining_ = true;
    std::unique_lock lock(mutex_);
    while (!jobs_.empty()) {
        Queued next = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        next.job(inlineStore_.get());
        lock.lock();
        Record(next.submitted);
    }
    draining_ = false;
}

void StoreWorker::Record(std::chrono::steady_clock::time_point submitted) {
    const auto done = std::chrono::steady_clock::now();
    if (recordLatency_) latencies_.push_back(std::chrono::duration<double>(done - submitted).count());
}

void StoreWorker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // A job on the worker thread must not call this: busy_ stays true until that job ends.
    idle_.wait(lock, [this] { return !busy_ && jobs_.empty(); });
}

std::vector<double> StoreWorker::TakeLatencies() {
    std::lock_guard lock(mutex_);
    return std::exchange(latencies_, {});
}

void StoreWorker::SetRecordLatency(bool on) {
    std::lock_guard lock(mutex_);
    recordLatency_ = on;
}

void StoreWorker::Run(Opener open) {
    std::unique_ptr<ServicesStore> store = open();
    std::unique_lock lock(mutex_);
    busy_ = false;
    for (;;) {
        // Also reached right after opening, which wakes a waiter even when no job was ever queued.
        if (jobs_.empty()) idle_.notify_all();
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and everything queued ran
        Queued next = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so no waiter sees an empty queue and an idle worker
        // while a job is still to run.
        busy_ = true;
        lock.unlock();
        // The pointer is null when the opener returned no store.
        next.job(store.get());
        lock.lock();
        busy_ = false;
        Record(next.submitted);
    }
}

std::uint64_t TimedResults::Expect(double due) {
    std::lock_guard lock(mutex_);
    const std::uint64_t ticket = next_++;
    entries_[ticket].due = due;
    return ticket;
}

void TimedResults::Fill(std::uint64_t ticket, std::function<void()> result) {
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(ticket);
        if (it == entries_.end()) return;  // cleared meanwhile
        it->second.result = std::move(result);
        // A flag of its own, because an empty function also counts as an answer.
        it->second.filled = true;
    }
    filled_.notify_all();
}

bool TimedResults::AllFilledBy(double now) const {
    return std::none_of(entries_.begin(), entries_.end(),
                        [now](const auto& e) { return !e.second.filled && e.second.due <= now; });
}

void TimedResults::Deliver(double now, bool lockstep) {
    std::vector<std::pair<double, std::uint64_t>> order;
    std::vector<std::function<void()>> due;
    {
        std::unique_lock lock(mutex_);
        // The wait ends only when each ticket due by now is filled, so a request must fill its
        // ticket even on failure.
        if (lockstep) filled_.wait(lock, [&] { return AllFilledBy(now); });
        for (const auto& [ticket, entry] : entries_)
            if (entry.filled && entry.due <= now) order.emplace_back(entry.due, ticket);
        // With tickets 1, 2 and 3 due at 2.0, 1.0 and 2.0, the order is 2, 1, 3.
        std::sort(order.begin(), order.end());
        for (const auto& [when, ticket] : order) {
            // Moved out so the callbacks run without the lock and can call Expect or Fill
            // themselves.
            due.push_back(std::move(entries_[ticket].result));
            entries_.erase(ticket);
        }
    }
    // Answers filled while these run wait for the next Deliver.
    for (auto& result : due)
        if (result) result();
}

void TimedResults::Clear() {
    std::lock_guard lock(mutex_);
    // next_ keeps counting, so a late Fill for a cleared ticket finds nothing instead of a newer
    // entry.
    entries_.clear();
}

}  // namespace svc
