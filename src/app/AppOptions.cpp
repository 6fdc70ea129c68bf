#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "BuildSettings.h"
#include "services/ServicesBehaviour.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Vitrell Blocks: a falling-block puzzle game.", "vitrell-blocks"};
    cli.set_version_flag("--version", std::string("vitrell-blocks ") + BuildSettings::VERSION);
    cli.add_flag("--headless", out.headless, "Run without window or sound");
    cli.add_option("--script", out.script, "Play the input of a script file ('-' reads standard input in lockstep)")
        ->type_name("FILE");
    cli.add_option("--until", out.until, "Stop after this many seconds of the app's clock")->check(CLI::NonNegativeNumber);
    cli.add_option("--fps", out.fps, "Frame steps per second of a headless run")->check(CLI::Range(1, 1000));
    cli.add_option("--seed", out.seed, "Seed of the shared random generator (default: from the clock)");
    cli.add_option("--data-dir", out.dataDir, "Folder of the save file and the services' local store")->type_name("DIR");
    cli.add_option("--language", out.language,
                   "Device language to assume, such as de or pt_BR ('device': the user's own, even headless)");
    cli.add_option("--services", out.services,
                   "Game-services and advert stand-ins: online (default), offline, or a comma-separated list of "
                   "signin=ok|fail|throw|never[:S], cloud-open|cloud-read|cloud-write=STATUS[:S], "
                   "ads=ok|fail|none[:S]")
        ->check(CLI::Validator(
            [](std::string& text) {
                const auto behaviour = svc::ParseServicesBehaviour(text);
                return behaviour ? std::string() : behaviour.error();
            },
            "MODE"));
    cli.add_option("--scene", out.scene, "Scene to start in instead of the start-up scene (developer aid)");
    cli.add_option("--renderer", out.renderer,
                   "The window's renderer: gpu, cpu, or auto (the GPU unless it is a software GL)")
        ->check(CLI::IsMember({"auto", "gpu", "cpu"}));
    cli.add_flag("--frame-stats", out.frameStats,
                 "Print the median and 99th percentile of the frame's work (update and drawing) at exit");
    cli.add_flag("--verbose", out.verbose, "Echo the log to standard error");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "vitrell-blocks: " << e.what() << "\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
