#pragma once

namespace app {

// The game in the page: the page's host of app::App. It builds the app's
// options from the page's address (?services= ?lang= ?seed= ?fixedStep=1)
// and the script the page gives, starts the app with the browser's parts
// (WebParts) and hands its frames to the browser's animation frame. Returns
// at once; the app lives as long as the page.
void StartWebApp();

}  // namespace app
