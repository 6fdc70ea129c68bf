/*
 * Reads the live state of the menus into keys of the caller's JSON object. Components are looked
 * up anew on each call, and a missing one yields false or null, so a scene without these menus can
 * still be dumped. The opened links, the screen history and the initialized flag come from shared
 * state instead, with no lookup in the engine.
 */
#include "app/dump/MenuDump.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "ui/ControlsPopup.h"
#include "ui/MenuRun.h"
#include "ui/LanguagePopup.h"
#include "ui/MainMenu.h"
#include "ui/MoreGamesPopup.h"
#include "ui/RateUsPopup.h"
#include "ui/ResetProgressMessage.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenOverlayController.h"
#include "ui/TutorialPopup.h"

namespace app {
namespace {
// A popup type with no component in the engine counts as not shown.
template <class T>
bool Shown(eng::Engine& engine) {
    const T* popup = engine.FindComponent<T>();
    return popup && popup->IsShown();
}
}  // namespace

void AddMenuKeys(eng::Engine& engine, nlohmann::json& dump) {
    const MainMenu* menu = engine.FindComponent<MainMenu>();
    const eng::Node* loading = menu ? menu->loadingScreen.Get() : nullptr;
    dump["menu"] = {{"loading", loading && loading->ActiveSelf()},
                    {"shown", menu && menu->IsShown()},
                    {"initialized", MenuRun::Current().initialized}};
    dump["history"] = ScreenManager::Instance().previousScenes;
    dump["links"] = eng::Platform::OpenedUrls();
    const ScreenOverlayController* overlay = engine.FindComponent<ScreenOverlayController>();
    dump["overlay"] = overlay && overlay->isShowing;

    nlohmann::json popups = nlohmann::json::array();
    // The list follows the order of these checks, not the order in which the popups opened.
    if (Shown<RateUsPopup>(engine)) popups.push_back("rateUs");
    if (Shown<MoreGamesPopup>(engine)) popups.push_back("moreGames");
    if (Shown<LanguagePopup>(engine)) popups.push_back("language");
    if (Shown<TutorialPopup>(engine)) popups.push_back("tutorial");
    if (Shown<ResetProgressMessage>(engine)) popups.push_back("resetMessage");
    if (Shown<ControlsPopup>(engine)) popups.push_back("controls");
    dump["popups"] = std::move(popups);

    // The language button the popup's marker frames, or null.
    const LanguagePopup* language = engine.FindComponent<LanguagePopup>();
    const eng::Node* marker = language ? language->buttonSelect.Get() : nullptr;
    const eng::Node* framed = marker ? marker->Parent() : nullptr;
    // A marker directly under the popup's own node frames no button and gives null. Both branches
    // are wrapped because the conditional operator needs one common type.
    dump["languageMarker"] =
        framed && framed != &language->node() ? nlohmann::json(framed->Name()) : nlohmann::json(nullptr);
}

}  // namespace app
