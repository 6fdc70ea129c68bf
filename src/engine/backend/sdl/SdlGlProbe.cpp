/*
 * Asks SDL which OpenGL it would draw with and tells software ones by name. The probe forks twice;
 * the grandchild makes a hidden window and renderer and writes a tagged answer into a pipe: "!"
 * for no renderer, "=" plus the name otherwise. The parent reads until the pipe closes.
 */
#include "engine/backend/sdl/SdlGlProbe.h"

#include <SDL.h>

#if defined(__unix__)
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstring>

namespace eng {

std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six characters also lets "opengles2" through.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareGl(const std::string& gl) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

std::optional<std::string> ProbeAcceleratedGl() {
#if defined(__unix__)
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        // The child hands over to a grandchild at once and ends; the
        // grandchild opens what the window would open, says what it drew
        // with and leaves.
        close(fds[0]);
        // A failed fork gives -1 and exits here too; the pipe then closes without an answer and
        // the parent returns nothing.
        if (fork() != 0) _exit(0);
        std::string answer = "!";
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* window = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
            SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            if (renderer) {
                answer = "=";
                answer += GlRendererName(renderer);
            }
        }
        const ssize_t written = write(fds[1], answer.data(), answer.size());
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    // While this process held a write end, the read below could not see the end of the pipe.
    close(fds[1]);
    std::string answer;
    char buffer[256];
    pollfd wait{fds[0], POLLIN, 0};
    // A GL that hangs on start is taken as no answer.
    while (poll(&wait, 1, 5000) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    // Reaps the first child, which ends at once, so a hung grandchild cannot block here.
    waitpid(child, nullptr, 0);
    if (answer.empty()) return std::nullopt;
    if (answer[0] == '!') return std::string();
    // "=llvmpipe" gives "llvmpipe", and a bare "=" gives "", the same as "!".
    return answer.substr(1);
#else
    return std::nullopt;
#endif
}

}  // namespace eng
