#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"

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
    [[nodiscard]] const std::string& PathOf(Which which) const;
    [[nodiscard]] const std::string& TempPath() const { return tempPath_; }

    // Writes the bytes as the new save file. With keepCurrentAsBackup the
    // current file becomes the backup; pass false when the current file is
    // not known to hold a whole record. A failure names the step that failed;
    // the temporary file is removed then.
    [[nodiscard]] eng::Status Write(std::span<const std::uint8_t> bytes, bool keepCurrentAsBackup);

    [[nodiscard]] bool Exists(Which which) const;

    // What was found at a path that could be opened and read.
    struct Contents {
        std::vector<std::uint8_t> bytes;
        // Not empty when the thing there cannot be a save record whatever its
        // bytes: not a regular file (a pipe would block the read forever, a
        // folder has no bytes), or larger than any record.
        std::string damage;
    };
    // Fails only when the file cannot be opened or read (no permission, an
    // I/O error): then nothing is known about what it holds, and it must be
    // left alone. Never blocks on a pipe or a device.
    [[nodiscard]] eng::Result<Contents> Read(Which which) const;
    // Renames the file to "<name>.unreadable-N" (the first free N) so nothing
    // overwrites it; the result is the new path.
    [[nodiscard]] eng::Result<std::string> MoveAside(Which which);

    // Test hook: runs after each step of a write (a test may throw to stop it).
    std::function<void(Step)> onStep;

private:
    void Reached(Step step) {
        if (onStep) onStep(step);
    }

    std::string filePath_;
    // Made once, so that a write builds no names.
    std::string backupPath_, tempPath_;
    std::string folder_;
};
