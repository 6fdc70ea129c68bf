#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/WindowPlacement.h"

struct SDL_Window;

namespace eng {

// Room for a title bar and borders until the window manager tells their size
// (and where it never does).
inline constexpr FrameInsets kFrameGuess{40, 2, 2, 2};

// Where the window opens and where the player left it. The first window fits
// the display's usable area (panels and docks excluded) or returns to the
// remembered place; moves, resizes and fullscreen are written back to the
// file at the end.
class SdlWindowPlace {
public:
    // An empty file name remembers nothing.
    explicit SdlWindowPlace(std::string file);

    // The place to create the window at, `width` x `height` on a roomy
    // screen (SDL's video system must be up).
    [[nodiscard]] WindowState Initial(int width, int height);
    // Once the window and whatever draws into it exist: its minimum size, and
    // a second placement once the window manager tells the frame's size.
    void Settle(SDL_Window* window);
    // Called on every move and resize, and before entering fullscreen; only
    // a windowed, unmaximized place is kept.
    void Note(SDL_Window* window, bool fullscreen);
    // Notes the place once more (the last move may still be queued) and
    // writes it.
    void Save(SDL_Window* window, bool fullscreen);

private:
    std::string file_;
    std::vector<WindowRect> displays_;
    std::optional<WindowState> remembered_;
    FrameInsets frame_;
    int width_ = kWindowWidth;
    int height_ = kWindowHeight;
    WindowRect windowed_;
};

}  // namespace eng
