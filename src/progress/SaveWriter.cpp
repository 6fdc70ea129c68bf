/*
 * Saves reach the disk through a one-slot queue. Submit puts the bytes in pending_, and either Run
 * on the worker thread or WriteInline in the caller takes them out, releases mutex_ for the disk
 * work and locks again to hand back the memory and the messages. mutex_ guards the slot, the
 * rooms, the flags and the messages; fileState_ is used without it during a write, so others may
 * touch it only while the writer is idle.
 */
#include "progress/SaveWriter.h"

#include <utility>

SaveWriter::SaveWriter(std::string filePath, Validator validator, eng::Work work)
    : store_(std::move(filePath)), validator_(std::move(validator)), work_(std::move(work)) {
    rooms_.reserve(kRooms);
}

// Run leaves only when the slot is empty, so a waiting save is still written before Join returns.
// The join has to come before the members the thread uses are destroyed.
SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_) thread_->Join();
}

void SaveWriter::StartThread() {
    if (!thread_ && work_.Threaded()) thread_ = work_.StartWorker("save writer", [this] { Run(); });
}

void SaveWriter::WriteInline(std::unique_lock<std::mutex>& lock) {
    while (pending_) {
        std::vector<std::uint8_t> bytes = std::move(*pending_);
        pending_.reset();
        lock.unlock();
        std::vector<std::string> messages;
        Write(bytes, messages);
        lock.lock();
        KeepRoom(bytes);
        messages_.insert(messages_.end(), messages.begin(), messages.end());
    }
}

void SaveWriter::Submit(std::vector<std::uint8_t> bytes) {
    {
        std::unique_lock lock(mutex_);
        // With A being written and B waiting, a submitted C takes B's place: B's memory becomes a
        // room, and the disk sees A, then C.
        if (pending_) KeepRoom(*pending_);
        pending_ = std::move(bytes);
        StartThread();
        // No thread (none on this platform, or none could start): the
        // write happens here, still one at a time and in order.
        if (!thread_) WriteInline(lock);
    }
    wake_.notify_one();
}

std::vector<std::uint8_t> SaveWriter::TakeRoom() {
    std::lock_guard lock(mutex_);
    if (rooms_.empty()) return {};
    std::vector<std::uint8_t> room = std::move(rooms_.back());
    rooms_.pop_back();
    return room;
}

void SaveWriter::ReserveRooms(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    while (rooms_.size() < kRooms) rooms_.emplace_back().reserve(bytes);
    StartThread();
}

void SaveWriter::KeepRoom(std::vector<std::uint8_t>& bytes) {
    // Beyond kRooms the buffer stays with the caller, which frees it; a buffer without capacity
    // would save no allocation.
    if (rooms_.size() < kRooms && bytes.capacity() > 0) rooms_.push_back(std::move(bytes));
}

void SaveWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // The slot is emptied before the write begins, so pending_ alone would report idle while the
    // disk is still at work.
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

std::vector<std::string> SaveWriter::TakeMessages() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (!pending_) return;  // stopping with nothing left to write
        std::vector<std::uint8_t> bytes = std::move(*pending_);
        pending_.reset();
        // Set under the same lock that emptied the slot, so a waiter cannot catch the moment
        // between the two.
        busy_ = true;
        lock.unlock();
        std::vector<std::string> messages;
        Write(bytes, messages);
        lock.lock();
        KeepRoom(bytes);
        busy_ = false;
        messages_.insert(messages_.end(), messages.begin(), messages.end());
        if (!pending_) idle_.notify_all();
    }
}

void SaveWriter::Write(const std::vector<std::uint8_t>& bytes, std::vector<std::string>& messages) {
    if (fileState_ == FileState::Unknown) CheckFileBeforeFirstWrite(messages);
    if (fileState_ == FileState::LeftAlone) {
        if (!std::exchange(toldLeftAlone_, true))
            messages.push_back("Save: not saving in this run, so that " + store_.FilePath() +
                               ", which could not be read, is not overwritten");
        return;
    }
    // The second argument lets the current file become the backup, which needs a file known to be
    // whole and a backup that may be replaced.
    if (eng::Status written = store_.Write(bytes, fileState_ == FileState::Whole && !keepBackup_); !written) {
        messages.push_back("Save: " + written.error());
        fileState_ = FileState::Unknown;  // looked at again before the next write
        return;
    }
    fileState_ = FileState::Whole;
}

// A damaged file found here is kept aside, as a load would, so that it never
// replaces a good backup.
void SaveWriter::CheckFileBeforeFirstWrite(std::vector<std::string>& messages) {
    using Which = SaveFileStore::Which;
    // Absent stands both when there is no file and when a damaged one has been moved aside.
    fileState_ = FileState::Absent;
    if (!store_.Exists(Which::Main)) return;
    const std::string path = store_.PathOf(Which::Main);
    const eng::Result<SaveFileStore::Contents> read = store_.Read(Which::Main);
    if (!read) {
        messages.push_back("Save: " + read.error() + "; the file is left as it is");
        fileState_ = FileState::LeftAlone;
        return;
    }
    std::string why = read->damage;
    if (why.empty()) {
        const eng::Status valid = validator_(read->bytes);
        if (valid) {
            fileState_ = FileState::Whole;
            return;
        }
        why = valid.error();
    }
    messages.push_back("Save: " + path + " cannot be read: " + why);
    const eng::Result<std::string> aside = store_.MoveAside(Which::Main);
    messages.push_back(aside ? "Save: kept the unreadable file as " + *aside : "Save: " + aside.error());
    // Unknown, unlike LeftAlone, lets the write go ahead, but without turning the damaged file
    // into the backup.
    if (!aside) fileState_ = FileState::Unknown;
}
