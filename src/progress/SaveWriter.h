#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/Work.h"
#include "progress/SaveFileStore.h"

// Takes the save file's disk work off the frame: a durable write costs from
// under a millisecond to tens of milliseconds when the disk is busy. Saves
// are written one at a time in the order they were made; a save that
// arrives while another is waiting replaces it, so the newest record always
// lands and nothing older overwrites it. The record itself and the log stay
// on the main thread: the writer only gets bytes, and its messages wait in
// TakeMessages until the main thread logs them. Without threads (`work` has
// none) each save is written inside Submit, so it is on disk before Submit
// returns, and its messages wait the same way.
class SaveWriter {
public:
    // What the save file holds, as far as this run knows. The current file
    // becomes the backup only once it is known to hold a whole record. A file
    // that could not be opened or read (no permission, an I/O error) may
    // hold the player's progress: this run never writes over it.
    enum class FileState { Unknown, Whole, Absent, LeftAlone };
    // Succeeds when the bytes are a whole record.
    using Validator = std::function<eng::Status(std::span<const std::uint8_t>)>;

    SaveWriter(std::string filePath, Validator validator, eng::Work work = {});
    ~SaveWriter();  // finishes the waiting write first
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Submit(std::vector<std::uint8_t> bytes);
    // The memory of a record already written (or replaced before it was),
    // for the next record to be serialized into; empty when there is none.
    [[nodiscard]] std::vector<std::uint8_t> TakeRoom();
    // Makes the memory of records ahead (each of `bytes`, up to the rooms
    // kept) and starts the writing thread, so that the first saves of play
    // allocate nothing either. The bytes saved are the same.
    void ReserveRooms(std::size_t bytes);
    // Blocks until every submitted save is on disk (or has failed).
    void WaitUntilIdle();
    [[nodiscard]] std::vector<std::string> TakeMessages();

    // Only between WaitUntilIdle and the next Submit, on the main thread.
    [[nodiscard]] SaveFileStore& Store() { return store_; }
    void SetFileState(FileState state) { fileState_ = state; }
    // The backup could not be read: later saves leave it in place.
    void KeepBackupAsItIs() { keepBackup_ = true; }

private:
    void Run();
    void StartThread();  // under the lock
    // Without threads: writes what is pending at once; under the lock.
    void WriteInline(std::unique_lock<std::mutex>& lock);
    // Keeps a record's memory for TakeRoom; under the lock.
    void KeepRoom(std::vector<std::uint8_t>& bytes);
    void Write(const std::vector<std::uint8_t>& bytes, std::vector<std::string>& messages);
    void CheckFileBeforeFirstWrite(std::vector<std::string>& messages);

    SaveFileStore store_;
    Validator validator_;
    FileState fileState_ = FileState::Unknown;
    bool toldLeftAlone_ = false;
    bool keepBackup_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<std::vector<std::uint8_t>> pending_;
    // A landing saves a few times in a row, so a few records are in flight.
    static constexpr std::size_t kRooms = 4;
    std::vector<std::vector<std::uint8_t>> rooms_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<std::string> messages_;
    eng::Work work_;
    std::unique_ptr<eng::Worker> thread_;  // started by the first Submit, when there are threads
};
