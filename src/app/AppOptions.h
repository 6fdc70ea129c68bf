#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    std::string script;             // file path, "-" for standard input, empty for none
    std::optional<double> until;    // seconds of the app's real clock
    int fps = 60;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string language;
    std::string services = "online";
    std::string servicesStore;      // sqlite or file; empty: the build's own (SQLite on the desktop)
    std::string scene;              // the first scene; empty: the start-up scene
    bool frameStats = false;        // print frame-time figures at exit
    bool verbose = false;           // echo the log to standard error
    std::string renderer = "auto";  // the window's: auto, gpu or cpu
    bool noThreads = false;         // the save writer, store and synthesis run inline on the frame
    // Set by a host, not the command line:
    bool fixedStep = false;   // the clock counts frames of 1/fps, as headless does (a browser test's round)
    bool hostScript = false;  // the host hands script lines over as it runs (ScriptRunner::AddText); a line
                              // that fails is logged and the run goes on
};

// Parses the command line. Returns an exit code when the app should stop at
// once (help, version: 0; a bad option: 2, with a message naming it).
[[nodiscard]] std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace app
