#pragma once

namespace app {

// The game in the page: sets up the browser platform, the engine and the
// scenes from the page's query string (?services= ?lang= ?seed= ?fixedStep=1)
// and hands the frames to the browser's animation frame. Returns at once;
// the app lives as long as the page.
//
// This is the thin adapter of today's app to the page: it repeats the set-up
// of RunApp (app/App.cpp) and its loop's body one frame at a time. Once the
// app is Init / Frame / Shutdown driven by its host, this file becomes the
// browser's host of those and the repetition goes.
void StartWebApp();

}  // namespace app
