/*
 * Translates SDL's key and controller codes into the engine's own, with two stateless switches.
 * Codes without a counterpart come back as Key::Unknown or false, and the event loop in
 * SdlWindowBackend drops those events.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

namespace eng {

Key KeyFromSdl(int scancode, int keycode) {
    // The place is tried first and wins over the label: on a French AZERTY keyboard the key at the
    // W place is labelled Z, yet gives Key::Up.
    switch (scancode) {
        case SDL_SCANCODE_W:
            return Key::Up;
        case SDL_SCANCODE_A:
            return Key::Left;
        case SDL_SCANCODE_S:
            return Key::Down;
        case SDL_SCANCODE_D:
            return Key::Right;
        default:
            break;
    }
    // Reached only by keys outside the four W A S D places. The arrows give the same values as
    // those four, so the game cannot tell the two sets apart.
    switch (keycode) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_x:
            return Key::X;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_p:
            return Key::P;
        case SDLK_m:
            return Key::M;
        // Both Enter keys become one value, so their presses and releases look alike to the game.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        default:
            return Key::Unknown;
    }
}

// Writes out only when it returns true; on false the caller's value stays as it was, so check the
// result before using it.
bool PadFromSdl(std::uint8_t button, PadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = PadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

}  // namespace eng
