#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/FontRasterizer.h"

namespace eng {

// What happens to the app as a whole, as the place it runs tells it: going to
// the background and back, the system running short of memory, and the end of
// the process asked from outside (a signal, the page closing, the phone
// terminating the app).
enum class AppEvent : std::uint8_t {
    EnteredBackground,
    EnteredForeground,
    LowMemory,
    Terminating,
};

// A face the text of one language is drawn with: the file and the face's index
// in it. `file` may also name a font the platform's own rasterizer knows.
struct FontFile {
    std::string file;
    int faceIndex = 0;
    std::string family;  // as the platform names it, for messages
    bool covers = true;  // a stand-in: whether it has the letters asked for
};

// Held while this copy of the game owns its data folder; released when it is
// destroyed or the process ends (however it ends).
class DataDirLock {
public:
    virtual ~DataDirLock() = default;
};

// A thread the platform started for the game.
class Worker {
public:
    virtual ~Worker() = default;
    // Waits until the work has returned; the destructor joins too.
    virtual void Join() = 0;
};

// Everything the game needs of where it runs: one implementation per platform
// (the desktop over SDL, headless, the browser). Nothing above the platform
// implementations reads the environment, asks fontconfig, installs signal
// handlers, starts threads or processes: it asks this.
class PlatformHost {
public:
    virtual ~PlatformHost() = default;

    // --- storage
    // The per-app data folder (save file, services store), ending in '/'; empty
    // when the platform has none.
    [[nodiscard]] virtual std::string DefaultDataDir() = 0;
    // Whether anything written survives the run (false in a browser that
    // refuses storage): the game then plays from memory and says so once.
    [[nodiscard]] virtual bool StorageAvailable() = 0;
    // Where device settings live (window state, key map, volumes), ending in
    // '/'. With a data folder given on the command line it is that folder.
    [[nodiscard]] virtual std::string SettingsDir() = 0;
    // Where screenshots the player asks for go, ending in '/'.
    [[nodiscard]] virtual std::string PicturesDir() = 0;
    // Replaces `path` with `bytes` so that a crash at any moment leaves either
    // the old or the new contents (write aside, flush, rename, flush the folder).
    [[nodiscard]] virtual Status WriteFileDurably(const std::string& path, std::string_view bytes) = 0;
    // One running copy per data folder: fails with a message naming the holder
    // (its process id where known) when another copy holds it.
    [[nodiscard]] virtual Result<std::unique_ptr<DataDirLock>> LockDataDir(const std::string& dir) = 0;

    // --- text
    // The font file of a face named "family[:style]" ("Noto Sans", "Noto Sans
    // CJK KR:bold") or ":lang=code" (any face for that language); fails when
    // no such face is installed. The caller names the package to install.
    [[nodiscard]] virtual Result<FontFile> FindFont(std::string_view pattern) = 0;
    // The face to draw with in place of a missing one: the best for
    // `coverage` (":lang=ja"; empty: any face). Fails only with no font at all.
    [[nodiscard]] virtual Result<FontFile> FindStandInFont(std::string_view coverage) = 0;
    // The text library of this platform, for an engine to keep.
    [[nodiscard]] virtual std::unique_ptr<FontRasterizer> MakeRasterizer() = 0;

    // --- the user
    // The user's languages, most wanted first ("de", "pt_BR", "zh-Hant").
    [[nodiscard]] virtual std::vector<std::string> UserLanguages() = 0;
    // The name the player is shown under; "Player" when the platform knows none.
    [[nodiscard]] virtual std::string UserDisplayName() = 0;
    // Opens a link in the system's browser or mail client (a new tab in a browser).
    virtual void OpenUrl(const std::string& url) = 0;

    // --- time and work
    // A steady clock in seconds, for pacing and frame statistics.
    [[nodiscard]] virtual double NowSeconds() = 0;
    // Seconds since 1970 on the wall clock (save times, leaderboard dates).
    [[nodiscard]] virtual std::int64_t WallClockSeconds() = 0;
    // Whether the platform has threads. Without them (a browser without shared
    // memory, or the desktop told to run without), the save writer, the store
    // worker and the sound rendering do their work inline on the frame, in the
    // same order and with the same guarantees.
    [[nodiscard]] virtual bool HasThreads() = 0;
    // Starts `work` on a thread of its own (named `name` where the platform
    // names threads); null when the platform has none.
    [[nodiscard]] virtual std::unique_ptr<Worker> StartWorker(std::string_view name, std::function<void()> work) = 0;

    // --- the app's life
    // Appends what happened to the app since the last call (a stop asked by a
    // signal arrives here as Terminating).
    virtual void PollAppEvents(std::vector<AppEvent>& out) = 0;
};

}  // namespace eng
