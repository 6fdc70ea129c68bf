/*
 * Sends a pending full-screen wish to the backend first and then records the backend's real state,
 * so the settings end up right even when the switch did not happen.
 */
#include "app/FullScreenSync.h"

#include "engine/backend/Backend.h"
#include "progress/DeviceSettingsStore.h"

namespace app {

void SyncFullScreen(eng::Backend& backend, const std::vector<eng::InputEvent>& events) {
    DeviceSettingsStore* store = DeviceSettingsStore::Instance();
    if (backend.IsHeadless())
        for (const eng::InputEvent& e : events)
            if (e.type == eng::InputEvent::Type::KeyDown && e.key == eng::Key::F11) backend.ToggleFullscreen();
    if (!store) return;
    // The call only flips, so a wish that already holds must not reach it.
    if (const std::optional<bool> wanted = store->TakeFullScreenRequest(); wanted && *wanted != backend.IsFullscreen())
        backend.ToggleFullscreen();
    if (store->settings().fullScreen != backend.IsFullscreen()) store->NoteFullScreen(backend.IsFullscreen());
}

}  // namespace app
