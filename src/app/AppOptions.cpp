/*
 * Turns the command line into AppOptions by binding each option to a field of the caller's struct,
 * so an option that is not given leaves its field at the default. Validators see the raw text
 * before it is converted, and a message from one of them ends the parse with an exception.
 * ParseOptions maps CLI11's parse exceptions to exit codes; an empty result means that the run
 * goes on.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

#include "BuildSettings.h"
#include "services/ServicesBehaviour.h"
#include "engine/core/FromChars.h"

namespace app {
namespace {
// Seconds that a run can reach: "inf" and "nan" would run forever.
const CLI::Validator FiniteSeconds(
    [](std::string& text) -> std::string {
        double value = 0;
        const auto [end, ec] = eng::FromChars(text.data(), text.data() + text.size(), value);
        // The end test refuses trailing text: "5s" reads as 5 but stops at the s. An infinity can
        // parse without an error, so isfinite has to stop it, and -1 falls to the last test. Zero
        // passes.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
            return "expected a finite number of seconds, not negative: " + text;
        // An empty string is how a validator tells CLI11 that the text passed.
        return {};
    },
    "SECONDS");

// The generator's whole seed range, 0 to 2^64 - 1; no sign, no wrap-round.
const CLI::Validator Seed(
    [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        // For an unsigned type from_chars takes no minus sign, so "-1" fails instead of becoming
        // 2^64 - 1, and 18446744073709551616 comes back as out of range. The value itself is
        // dropped: CLI11 converts the text again for the field.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            return "expected a whole number from 0 to 18446744073709551615: " + text;
        return {};
    },
    "0..2^64-1");
}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Vitrell Blocks: a falling-block puzzle game.", "vitrell-blocks"};
    cli.set_version_flag("--version", std::string("vitrell-blocks ") + BuildSettings::VERSION + "\nCopyright (c) " +
                                          BuildSettings::COPYRIGHT +
                                          "\nLicence: MIT. This is free software: you may change and share it."
                                          "\nThere is NO WARRANTY, to the extent permitted by law.");
    cli.add_flag("--headless", out.headless, "Run without window or sound");
    cli.add_option("--script", out.script, "Play the input of a script file ('-' reads standard input in lockstep)")
        ->type_name("FILE");
    cli.add_option("--until", out.until, "Stop after this many seconds of the app's clock")->check(FiniteSeconds);
    // The lower bound matters to the headless host, which divides by this number: 1 gives steps of
    // a second, 1000 steps of a millisecond.
    cli.add_option("--fps", out.fps, "Frame steps per second of a headless run")->check(CLI::Range(1, 1000));
    cli.add_option("--seed", out.seed, "Seed of the shared random generator (default: from the clock)")
        ->check(Seed);
    cli.add_option("--data-dir", out.dataDir, "Folder of the save file and the services' local store")->type_name("DIR");
    cli.add_option("--language", out.language,
                   "Device language to assume, such as de or pt_BR ('device': the user's own, even headless)");
    cli.add_option("--services", out.services,
                   "Game-services and advert stand-ins: online (default), offline, or a comma-separated list of "
                   "signin=ok|fail|throw|never[:S], cloud-open|cloud-read|cloud-write=STATUS[:S], "
                   "ads=ok|fail|none[:S]")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Parsed here only for its error text, so that a bad mode stops the start; the
                // option keeps the string as typed.
                const auto behaviour = svc::ParseServicesBehaviour(text);
                return behaviour ? std::string() : behaviour.error();
            },
            "MODE"));
    // The membership check runs only on text that was given, so without the option the field stays
    // empty and the build's own store is used.
    cli.add_option("--services-store", out.servicesStore,
                   "How the services' local store is kept in the data folder: sqlite (services.sqlite3, the "
                   "default) or file (services.json, the browser's)")
        ->check(CLI::IsMember({"sqlite", "file"}));
    cli.add_option("--scene", out.scene, "Scene to start in instead of the start-up scene (developer aid)");
    cli.add_option("--renderer", out.renderer,
                   "The window's renderer: gpu, cpu, or auto (the GPU unless it is a software GL)")
        ->check(CLI::IsMember({"auto", "gpu", "cpu"}));
    cli.add_flag("--frame-stats", out.frameStats,
                 "Print the median and 99th percentile of the frame's work (update and drawing) at exit");
    cli.add_flag("--no-threads", out.noThreads,
                 "Start no threads of the game's own: the save file's writer, the services' store and the sound "
                 "synthesis run inline on the frame, as on a platform without threads");
    cli.add_flag("--verbose", out.verbose, "Echo the log to standard error");
    // The help and version exceptions derive from ParseError, so their handlers must stand before
    // its own; after it they would never be reached, and --help would end with 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "vitrell-blocks: " << e.what() << "\n"
                  << "Try 'vitrell-blocks --help' for the list of options.\n";
        // One code for every bad option, where CLI11's own exit codes differ by the kind of error.
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
