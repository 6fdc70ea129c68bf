#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// The menus' keys: `menu` (loading, shown, initialized), `history` (the
// screen manager's fade targets, oldest first), `links` (every link opened,
// in order), `overlay` (whether the dimming overlay is up) and `popups` (the
// shown popups by their short names: rateUs, moreGames, language, tutorial, controls,
// resetMessage); `languageMarker`, the language button the language popup's
// marker frames while the popup is shown.
void AddMenuKeys(eng::Engine& engine, nlohmann::json& dump);

}  // namespace app
