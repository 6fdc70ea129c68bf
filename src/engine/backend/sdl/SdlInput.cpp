/*
 * Translates SDL's key and controller codes into the engine's own, without keeping any state. Keys
 * are tried by scancode first and by keycode only when that finds nothing, so a letter or digit
 * position never reaches the keycode switch. SdlWindowBackend's event loop calls both functions
 * and drops what they do not recognise.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

namespace eng {

Key KeyFromSdl(int scancode, int keycode) {
    // Letters and digits go by where they sit, so W A S D are the same four
    // keys on every layout and a remapped key stays where the player put it.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    // The offset carries over, so SDL_SCANCODE_3 becomes Num1 + 2. This needs Key's digits from 1
    // to 9, like its letters above, to be declared in a row and in order.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
    // SDL places 0 after 9 in its scancodes, outside the range above.
    if (scancode == SDL_SCANCODE_0) return Key::Num0;
    switch (keycode) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_ESCAPE:
            return Key::Escape;
        // Android's back button arrives as this code and stays distinct from Escape.
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        // The keypad's Enter is folded into Return, so the game cannot tell them apart.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        default:
            return Key::Unknown;
    }
}

// Writes out only when it returns true; otherwise the caller's value stays as it was and must not
// be used as a button.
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
        // Buttons such as the guide button and the stick clicks end here.
        default:
            return false;
    }
}

}  // namespace eng
