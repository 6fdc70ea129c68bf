#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The save file on disk, written so that stopping the app at any moment
// leaves a whole record in place: the bytes go to a temporary file in the
// same folder, which is flushed to disk and then renamed over the save file,
// and the folder is flushed so that the rename itself lasts. Before the
// rename the current file is hard-linked as the backup, so the previous
// record survives too (on a file system without hard links the current file
// is renamed to the backup instead, and a stop between the two renames
// leaves the backup as the newest whole record).
class SaveFileStore {
public:
    enum class Which { Main, Backup };
    // The points of a write, in order; onStep runs after each one.
    enum class Step { TempOpened, TempWritten, TempSynced, TempClosed, OldBackupRemoved, BackupKept, Replaced, FolderSynced };
    static constexpr std::size_t READ_LIMIT = 1 << 20;  // a record is ~1 KB; larger files are not ours

    explicit SaveFileStore(std::string filePath);

    [[nodiscard]] const std::string& FilePath() const { return filePath_; }
    [[nodiscard]] std::string PathOf(Which which) const;
    [[nodiscard]] std::string TempPath() const { return filePath_ + ".tmp"; }

    // Writes the bytes as the new save file. With keepCurrentAsBackup the
    // current file becomes the backup; pass false when the current file is
    // not known to hold a whole record. Returns an empty text on success,
    // otherwise a description of the step that failed.
    [[nodiscard]] std::string Write(std::span<const std::uint8_t> bytes, bool keepCurrentAsBackup);

    [[nodiscard]] bool Exists(Which which) const;
    // The file's bytes, or none with error set.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> Read(Which which, std::string& error) const;
    // Renames the file to "<name>.unreadable-N" (the first free N) so nothing
    // overwrites it. Returns the new path, or empty with error set.
    [[nodiscard]] std::string MoveAside(Which which, std::string& error);

    // Test hook: runs after each step of a write (a test may throw to stop it).
    std::function<void(Step)> onStep;

private:
    void Reached(Step step) {
        if (onStep) onStep(step);
    }

    std::string filePath_;
    std::string folder_;
};
