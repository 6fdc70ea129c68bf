/*
 * Finds out which GL a window would draw with and remembers the answer between starts.
 * AcceleratedGl builds a text key of the machine with GlSetup and compares it with the one in the
 * cache file; on a match the stored name is returned, otherwise ProbeAcceleratedGl asks a separate
 * process over a pipe and RememberAcceleratedGl stores what it said. An empty name is a real
 * answer, while nullopt means that no answer came, and only the former is kept.
 */
#include "engine/backend/sdl/SdlGlProbe.h"

#include <SDL.h>

#if defined(__unix__)
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng {

// Comparing the first six characters lets "opengl", "opengles" and "opengles2" all pass; any other
// driver gives an empty name.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return "";
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so this code needs no GL library at link time.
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

namespace {
constexpr const char* kCacheHeader = "vitrell-blocks gl 1";

// Size and change time of a file, or nothing when it is not there.
std::string FileStamp(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return "-";
    return std::to_string(static_cast<long long>(info.st_size)) + "@" +
           std::to_string(static_cast<long long>(info.st_mtim.tv_sec)) + "." +
           std::to_string(static_cast<long long>(info.st_mtim.tv_nsec));
}

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}
}  // namespace

std::string GlSetup() {
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    std::string key = "sdl " + std::to_string(sdl.major) + "." + std::to_string(sdl.minor) + "." +
                      std::to_string(sdl.patch);
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_VIDEO_X11_FORCE_EGL", "SDL_RENDER_DRIVER", "DISPLAY",
                             "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
                             "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES", "LD_LIBRARY_PATH"}) {
        // An unset variable and an empty one give the same text, so switching between them keeps
        // the key.
        const char* value = std::getenv(name);
        key += ";" + std::string(name) + "=" + (value ? value : "");
    }
    // With the error code passed, a missing folder gives an empty loop instead of an exception.
    std::error_code error;
    for (const auto& card : std::filesystem::directory_iterator("/sys/class/drm", error)) {
        const std::filesystem::path device = card.path() / "device";
        if (!std::filesystem::exists(device / "vendor", error)) continue;
        key += ";" + card.path().filename().string() + "=" + FirstLine(device / "vendor") + ":" +
               FirstLine(device / "device") + ":" +
               std::filesystem::read_symlink(device / "driver", error).filename().string();
    }
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib64", "/usr/lib"})
        for (const char* library : {"libGLX_mesa.so.0", "libGLX_nvidia.so.0", "libEGL_mesa.so.0", "libEGL_nvidia.so.0",
                                    "libGL.so.1", "dri"}) {
            const std::string path = std::string(folder) + "/" + library;
            const std::string stamp = FileStamp(path);
            if (stamp != "-") key += ";" + path + "=" + stamp;
        }
    return key;
}

std::optional<std::string> AcceleratedGl(const std::string& cacheFile) {
    const std::string setup = GlSetup();
    if (!cacheFile.empty()) {
        std::ifstream in(cacheFile);
        std::string header, key, answer;
        // The file holds three lines: header, key and answer. The "=" before the answer tells a
        // kept empty name, a lone "=", from a missing line.
        if (std::getline(in, header) && header == kCacheHeader && std::getline(in, key) && key == setup &&
            std::getline(in, answer) && !answer.empty() && answer[0] == '=')
            return answer.substr(1);
    }
    std::optional<std::string> gl = ProbeAcceleratedGl();
    // A probe without an answer is not stored, so the next start tries again.
    if (gl) RememberAcceleratedGl(cacheFile, *gl);
    return gl;
}

void RememberAcceleratedGl(const std::string& cacheFile, const std::string& gl) {
    // The format is one line per field, so a name with a line break could not be read back.
    if (cacheFile.empty() || gl.find('\n') != std::string::npos) return;
    const std::string setup = GlSetup();
    {
        // An unchanged answer leaves the file alone; the scope closes it before the write below.
        std::ifstream in(cacheFile);
        std::string header, key, answer;
        if (std::getline(in, header) && header == kCacheHeader && std::getline(in, key) && key == setup &&
            std::getline(in, answer) && answer == "=" + gl)
            return;
    }
    // Written beside and moved over, so a start never reads half a file.
    const std::string scratch = cacheFile + ".new";
    {
        std::ofstream out(scratch, std::ios::trunc);
        out << kCacheHeader << "\n" << setup << "\n=" << gl << "\n";
        // Flushed before the move so that a failed write, as on a full disk, leaves the old file
        // in place.
        if (!out.flush()) {
            std::remove(scratch.c_str());
            return;
        }
    }
    if (std::rename(scratch.c_str(), cacheFile.c_str()) != 0) std::remove(scratch.c_str());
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
        // The first child's exit lets the waitpid below return at once, even if the grandchild
        // hangs. If this fork fails, the pipe closes unwritten and the parent reads no answer.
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
        // _exit skips the exit handlers and stream buffers copied from the parent.
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    // The parent must drop its own write end, or read would not report the end of the data once
    // the grandchild leaves.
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
    waitpid(child, nullptr, 0);
    if (answer.empty()) return std::nullopt;
    // "!" (no renderer) and "=" alone (a renderer without GL) both become an empty name.
    if (answer[0] == '!') return std::string();
    return answer.substr(1);
#else
    return std::nullopt;
#endif
}

}  // namespace eng
