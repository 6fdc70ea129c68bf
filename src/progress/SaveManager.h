#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveFileStore.h"
#include "engine/core/Result.h"
#include "progress/SaveWriter.h"
#include "progress/SerializedRecord.h"

// Holds the current record of type T, saves it after every change, mirrors
// it to the cloud saved game of the same name when a player is signed in,
// and loads it back. T is a record derived from SaveModel that names itself
// (T::TYPE_NAME) and its serializer (T::Format).
//
// `model` is a value: loading and erasing assign a whole new record to it,
// so a reference to it stays valid and always shows the current record.
// Main thread only. The file is written durably by a writer thread (see
// SaveWriter); Poll, called once per frame, logs how the writes went, and
// cloud answers arrive through GooglePlayManager::Poll.
template <class T>
class SaveManager {
public:
    using LoadSuccess = std::function<void()>;
    using LoadFail = std::function<void(svc::SavedGameStatus)>;

    // The manager of the app's context (or of a test's); std::logic_error
    // when there is none.
    [[nodiscard]] static SaveManager& Instance() {
        SaveManager* manager = eng::Installed<SaveManager>::Current();
        if (!manager) throw std::logic_error("SaveManager: no save manager is installed");
        return *manager;
    }

    // `work`: the threads the save file's writer may use (none: each save is
    // written as it is made).
    explicit SaveManager(const std::string& folder, eng::Work work = {}) : work_(std::move(work)) {
        UseFolder(folder);
    }
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    T model;
    const std::string saveName = T::TYPE_NAME;
    std::string filePath;

    // Stamps the record, starts a cloud save and hands the bytes to the
    // writer. A failed write is logged; the record stays in memory and the
    // next save tries again. A record the reader would refuse is not stored
    // at all (neither file nor cloud): it would only be set aside at the next
    // load, and the previous good record with it would be lost from view.
    void Save() {
        model.saveTime = utcNow ? utcNow() : SecondsNow();
        if (const eng::Status valid = T::Format::Check(model); !valid) {
            eng::Log::Info("Save: refused to store a record that could not be read back: " + valid.error());
            return;
        }
        SaveToCloud();
        SerializedRecord bytes = serializer_.Serialize(model, writer_->TakeRoom());
        bytes.buffer.resize(bytes.length);
        writer_->Submit(std::move(bytes.buffer));
        Poll();
    }

    // Replaces the record by the one in the file. Without a file the record
    // is left as it is. A file that cannot be read as a record is renamed
    // aside (never overwritten) and the backup, or else a fresh record, takes
    // its place. A file that cannot be opened or read at all (no permission,
    // an I/O error) may still hold the player's progress: it stays where it
    // is, untouched for the rest of the run, and play goes on with a fresh
    // record in memory.
    void LoadFromFile() {
        using Which = SaveFileStore::Which;
        Flush();
        SaveFileStore& store = writer_->Store();
        const bool hasMain = store.Exists(Which::Main);
        if (hasMain) {
            const FileRead main = TryLoad(Which::Main);
            if (main.found == Found::Record) {
                writer_->SetFileState(SaveWriter::FileState::Whole);
                return;
            }
            if (main.found == Found::Unreadable) {
                eng::Log::Info("LoadFromFile: " + main.why +
                               "; the file is left as it is and not written in this run; playing with a fresh record");
                writer_->SetFileState(SaveWriter::FileState::LeftAlone);
                model = T{};
                return;
            }
            eng::Log::Info("LoadFromFile: " + store.PathOf(Which::Main) + " cannot be read: " + main.why);
            KeepAside(Which::Main);
        }
        if (store.Exists(Which::Backup)) {
            const FileRead backup = TryLoad(Which::Backup);
            if (backup.found == Found::Record) {
                eng::Log::Info("LoadFromFile: loaded the backup " + store.PathOf(Which::Backup));
                return;
            }
            if (backup.found == Found::Unreadable) {
                eng::Log::Info("LoadFromFile: " + backup.why + "; the backup is left as it is");
                writer_->KeepBackupAsItIs();
            } else {
                eng::Log::Info("LoadFromFile: " + store.PathOf(Which::Backup) + " cannot be read: " + backup.why);
                KeepAside(Which::Backup);
            }
        }
        if (hasMain) {
            model = T{};
            eng::Log::Info("LoadFromFile: starting from a fresh record");
        }
    }

    void Erase() {
        model = T{};
        Save();
    }

    // Only while signed in with cloud saves enabled. The record is serialized
    // when the saved game has opened, in its state at that moment.
    void SaveToCloud() {
        if (!GooglePlayManager::IsSignedIn() || !GooglePlayManager::IsSavedGamesEnabled()) return;
        // A cloud save that cannot start does nothing (the wrapper logs why);
        // the file write that follows never depends on the cloud.
        GooglePlayManager::OpenSavedGame(saveName, [this](svc::SavedGameStatus status,
                                                          const svc::SavedGameMetadata& game) {
            if (status != svc::SavedGameStatus::Success) return;
            const svc::SavedGameUpdate update{"Last save: " + LocalTimeText(), model.saveTime};
            GooglePlayManager::CommitSavedGame(game, update, SerializeModel(),
                                               [](svc::SavedGameStatus result, const svc::SavedGameMetadata&) {
                                                   eng::Log::Info("OnSavedGameData: " +
                                                                  std::string(svc::ToString(result)));
                                               });
        });
    }

    // Exactly one callback ends a load that reports a result; the stored
    // callbacks are forgotten before it runs, so it may start another load.
    void LoadFromCloud(LoadSuccess onLoadSuccess, LoadFail onLoadFail) {
        onLoadFromCloudSuccess = std::move(onLoadSuccess);
        onLoadFromCloudFail = std::move(onLoadFail);
        const bool started = GooglePlayManager::OpenSavedGame(
            saveName, [this](svc::SavedGameStatus status, const svc::SavedGameMetadata& game) {
                OnLoadGameOpened(status, game);
            });
        if (!started) Fail(svc::SavedGameStatus::InternalError);
    }

    // The record as the whole working buffer of the serializer (zero tail).
    [[nodiscard]] std::vector<std::uint8_t> SerializeModel() const { return serializer_.Serialize(model).buffer; }
    // Makes ahead what the next saves take (records' memory, the writing
    // thread): room for twice the record as it is now, at least 4 KiB.
    void ReserveRoom() {
        constexpr std::size_t kLeast = 4096;
        const std::size_t now = serializer_.Serialize(model).length;
        writer_->ReserveRooms(std::max(kLeast, 2 * now));
    }
    [[nodiscard]] eng::Result<T> DeserializeModel(std::span<const std::uint8_t> bytes) const {
        return serializer_.Deserialize(bytes);
    }

    void ClearLoadFromCloudCallbacks() {
        onLoadFromCloudSuccess = nullptr;
        onLoadFromCloudFail = nullptr;
    }

    // Logs the outcome of the writes done since the last call.
    void Poll() {
        for (const std::string& line : writer_->TakeMessages()) eng::Log::Info(line);
    }
    // Waits until every save is on disk, then logs how it went.
    void Flush() {
        WaitForWrites();
        Poll();
    }
    void WaitForWrites() { writer_->WaitUntilIdle(); }

    // Points the manager at another data folder with a fresh record (the app
    // once its options are read; tests). Earlier saves are finished first.
    void UseFolder(const std::string& folder) {
        if (writer_) Flush();
        std::string path = folder;
        if (!path.empty() && path.back() != '/') path += '/';
        filePath = path + T::TYPE_NAME + ".dat";
        writer_ = std::make_unique<SaveWriter>(filePath, [this](std::span<const std::uint8_t> bytes) {
            const eng::Result<T> read = serializer_.Deserialize(bytes);
            return read ? eng::Ok() : eng::Fail(read.error());
        }, work_);
        model = T{};
        ClearLoadFromCloudCallbacks();
    }

    LoadSuccess onLoadFromCloudSuccess;
    LoadFail onLoadFromCloudFail;
    // The clock of saveTime; empty means the system's UTC clock.
    std::function<std::int64_t()> utcNow;

private:
    static std::int64_t SecondsNow() {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }

    static std::string LocalTimeText() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        return text;
    }

    enum class Found { Record, Damaged, Unreadable };
    struct FileRead {
        Found found;
        std::string why;
    };

    // On success the record becomes `model`.
    FileRead TryLoad(SaveFileStore::Which which) {
        const eng::Result<SaveFileStore::Contents> file = writer_->Store().Read(which);
        if (!file) return {Found::Unreadable, file.error()};
        if (!file->damage.empty()) return {Found::Damaged, file->damage};
        eng::Result<T> read = serializer_.Deserialize(file->bytes);
        if (!read) return {Found::Damaged, read.error()};
        model = std::move(*read);
        return {Found::Record, {}};
    }

    void KeepAside(SaveFileStore::Which which) {
        const eng::Result<std::string> aside = writer_->Store().MoveAside(which);
        eng::Log::Info(aside ? "LoadFromFile: kept the unreadable file as " + *aside : "LoadFromFile: " + aside.error());
        if (which == SaveFileStore::Which::Main)
            writer_->SetFileState(aside ? SaveWriter::FileState::Absent : SaveWriter::FileState::Unknown);
    }

    void OnLoadGameOpened(svc::SavedGameStatus status, const svc::SavedGameMetadata& game) {
        if (status != svc::SavedGameStatus::Success) {
            eng::Log::Info("OnLoadGameOpened: Fail!" + std::string(svc::ToString(status)));
            Fail(status);
            return;
        }
        eng::Log::Info("OnLoadGameOpened: Success!");
        const bool started = GooglePlayManager::ReadSavedGame(
            game, [this](svc::SavedGameStatus result, const std::vector<std::uint8_t>& data) {
                OnLoadGameData(result, data);
            });
        if (!started) {
            eng::Log::Info("OnLoadGameData: Fail!");
            Fail(svc::SavedGameStatus::InternalError);
        }
    }

    void OnLoadGameData(svc::SavedGameStatus status, const std::vector<std::uint8_t>& data) {
        if (status != svc::SavedGameStatus::Success) {
            eng::Log::Info("OnLoadGameData: Fail!");
            Fail(status);
            return;
        }
        if (data.empty()) {
            // A saved game never written: the normal case on a first start,
            // and no fault. The caller falls back to the file instead of
            // waiting for nothing.
            eng::Log::Info("OnLoadGameData: no saved game in the cloud yet; the file is read instead");
            Fail(svc::SavedGameStatus::InternalError);
            return;
        }
        eng::Result<T> read = serializer_.Deserialize(data);
        if (!read) {
            eng::Log::Info("OnLoadGameData: Fail!");
            eng::Log::Info("OnLoadGameData: the cloud data is not a save record: " + read.error());
            Fail(svc::SavedGameStatus::InternalError);
            return;
        }
        model = std::move(*read);
        eng::Log::Info("OnLoadGameData: Success!");
        LoadSuccess success = std::move(onLoadFromCloudSuccess);
        ClearLoadFromCloudCallbacks();
        if (success) success();
    }

    void Fail(svc::SavedGameStatus status) {
        LoadFail fail = std::move(onLoadFromCloudFail);
        ClearLoadFromCloudCallbacks();
        if (fail) fail(status);
    }

    typename T::Format serializer_;
    eng::Work work_;
    std::unique_ptr<SaveWriter> writer_;
};
