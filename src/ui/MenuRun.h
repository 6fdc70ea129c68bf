#pragma once

// What the main menu keeps for a whole run rather than for one menu scene. The
// app context holds the run's one (one context is one run) and installs it,
// so a later context starts a new run with the menu not yet started.
struct MenuRun {
    // Set once the menu has started in this run; never cleared, so sign-in and
    // loading happen once per run.
    bool initialized = false;

    // The installed run's; std::logic_error when no context holds one.
    [[nodiscard]] static MenuRun& Current();
};
