/*
 * Drives libpng to write a picture row by row through one reused line buffer that the caller's
 * function fills. When libpng fails it calls OnError, which stores the message and jumps back to
 * the setjmp in WritePngRgb; success and failure then share one cleanup, and an unfinished file is
 * removed.
 */
#include "engine/backend/sdl/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {
namespace {
struct WriteState {
    std::string* error;
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    *state->error = message;
    // libpng does not allow an error handler to return. The jump makes setjmp yield 1, which leads
    // to the branch that clears `ok`.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}
}  // namespace

bool WritePngRgb(const std::string& path, int width, int height,
                 const std::function<void(int y, std::uint8_t* out)>& row, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty picture";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    // Everything the jump back from libpng could skip over is made before it:
    // nothing between setjmp and the end needs a destructor.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width) * 3);
    WriteState state{&error};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, &OnError, &OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (!ok) error = "out of memory";
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            row(y, line.data());
            png_write_row(png, line.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Buffered bytes may reach the disk only here, so a full disk can first show at fclose; an
    // earlier error keeps its own message.
    if (std::fclose(file) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace eng
